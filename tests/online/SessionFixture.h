#pragma once
// The facade on a scripted transport with a session already in the game state, as after a login:
// the calls of the progression, challenge and daily features go straight out.

#include <memory>
#include <string>

#include "online/AuthenticationContext.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {

class SessionFixture : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
        Game().IsLoggedIn = true;
    }

    // The server function of the last request and its argument.
    std::string Function() const { return Last().body.value("FunctionName", ""); }
    json Argument() const { return Last().body.value("FunctionParameter", json()); }

    // The only answer so far (a failure "no answer" when there is none).
    Response OnlyAnswer() const {
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? PlayFabInterface::Failure("no answer") : answers.back();
    }

    template <class T>
    static const T* DataOf(const Response& response) {
        return std::any_cast<T>(&response.ResponseData);
    }
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
