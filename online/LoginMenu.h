#pragma once
// What the account page asks of the main menu beyond its page stack: a new login, which after an
// e-mail registration or recovery takes the stored e-mail credentials. The main menu, a
// MenuController of a folder above this one, implements it; the page finds it with dynamic_cast on
// its MainMenu handle.

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class LoginMenu {
public:
    virtual ~LoginMenu() = default;
    // Shows the loading page and starts the login chain.
    virtual void TryLogin() = 0;

protected:
    LoginMenu() = default;
    LoginMenu(const LoginMenu&) = default;
    LoginMenu& operator=(const LoginMenu&) = default;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
