/*
 * Tests the account page with its register and recover forms, the mail address syntax and the
 * social panel's unlink warning. The page is built by hand under a fake menu, and the backend is a
 * scripted transport: a form method leaves a request there, the test answers it, and the next
 * frame delivers the answer to the page. Results are read from the page's widgets, the menu's page
 * stack and login count, and the stored preferences. The facade and the platform services are
 * shared by the whole process, so each test installs its own stores and client and takes them out
 * again.
 */
#include "online/PlayFabAccountRecovery.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "online/FacebookInitializer.h"
#include "online/LoginMenu.h"
#include "online/MailAddress.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"
#include "services/ScriptedTransport.h"
#include "tests/support/TempDirectory.h"
#include "tests/ui_toolkit/ToolkitWorld.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using nlohmann::json;
using Utility::Constants;

// Both values pass the form rules, so a test that uses them fails only on what it changes. The
// password has 13 characters, within the limits of 6 and 100.
constexpr const char* EMAIL = "grim@example.org";
constexpr const char* PASSWORD = "h0rse-b4ttery";

// The main menu as the account page sees it: a page stack that can log in again.
class FakeMainMenu : public UI::Utility::MenuController, public LoginMenu {
    DUNMARCH_COMPONENT(FakeMainMenu)
public:
    // Counts the requests to log in instead of carrying them out, so a test can tell whether the
    // page asked for a new login.
    int logins = 0;
    void TryLogin() override { ++logins; }
};

// The type is built on the first call and the same object is returned afterwards. It names
// MenuController as its base, so the fake can stand where the page expects a menu.
const engine::TypeInfo& FakeMainMenu::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeMainMenu, UI::Utility::MenuController>("FakeMainMenu",
                                                                                 [](auto&) {});
    return type;
}

// Fixture for the page tests. It offers builders for single widgets and for the whole page, and
// Answer to complete the last request.
class PlayFabAccountRecoveryTest : public QuarnSoftware::Testing::ToolkitWorld {
protected:
    void SetUp() override {
        Utility::PlatformServices::SetPreferences(&preferences);
        // The reset has to come before the username is set below, since it would discard the name.
        // Registration sends that name to the backend.
        Utility::GlobalGameVariables::ResetInstance();
        PlayFabInterface::SetClient(&client);
        PlayFabInterface::SetSecureStorage(&credentials);
        Utility::GlobalGameVariables::Instance().Username = "Grimwald";
    }
    // The facade holds plain pointers to members of this fixture, which are destroyed after
    // TearDown, so they are taken out here first.
    void TearDown() override {
        PlayFabInterface::SetClient(nullptr);
        PlayFabInterface::SetSecureStorage(nullptr);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::PlatformServices::Reset();
    }

    // Fields start as password fields, the state the eye button test begins from. The register
    // email field is changed afterwards in MakeAccountPage.
    engine::InputField& Field(const std::string& name, engine::GameObject& parent) {
        auto& field = Make(name, {0, 0}, {300, 40}, &parent).AddComponent<engine::InputField>();
        field.ContentType = engine::InputContentType::Password;
        return field;
    }
    // The controller knows the one trigger the page sets on success, so a test can read it back.
    // The object starts hidden, so a visible indicator means that the page has shown it.
    engine::Animator& Indicator(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = Make(name, {0, 0}, {40, 40}, &parent);
        auto& animator = object.AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters.push_back({"Success", "Trigger", nullptr});
        animator.SetController(controller);
        object.SetActive(false);
        return animator;
    }
    template <class C>
    engine::Handle<C> On(const std::string& name, engine::GameObject& parent) {
        return &Make(name, {0, 0}, {300, 40}, &parent).AddComponent<C>();
    }

    // The page under a menu whose stack holds the main page and this page.
    PlayFabAccountRecovery& MakeAccountPage() {
        // The menu must exist before the page is wired to it. The page's object stays inactive
        // while its fields are filled in, and is switched on only when they are complete, so the
        // page does not start with unset handles.
        menu = &canvasObject.AddComponent<FakeMainMenu>();
        engine::GameObject& root = Make("Account", {0, 0}, {600, 700});
        root.SetActive(false);
        auto& page = root.AddComponent<PlayFabAccountRecovery>();
        page.MainMenu = menu;
        page.Container = root.GetComponent<engine::RectTransform>();
        page.RegisterEmailAddressInputField = &Field("Register Email", root);
        page.RegisterEmailAddressInputField->ContentType = engine::InputContentType::EmailAddress;
        page.RegisterPasswordInputField = &Field("Register Password", root);
        page.RegisterPasswordInputField2 = &Field("Register Password 2", root);
        page.RegisterErrorText = On<engine::Text>("Register Error", root);
        page.RegisterButton = On<engine::Button>("Register", root);
        page.RegisterLoadingIndicator = &Indicator("Register Loading", root);
        page.AccountLinkingInfoText = On<engine::Text>("Info", root);
        page.StartRecoveryProcessButton = On<engine::Button>("Start Recovery", root);
        page.RecoverEmailAddressInputField = &Field("Recover Email", root);
        page.RecoverPasswordInputField = &Field("Recover Password", root);
        page.RecoverErrorText = On<engine::Text>("Recover Error", root);
        page.RecoverButton = On<engine::Button>("Recover", root);
        page.RecoverLoadingIndicator = &Indicator("Recover Loading", root);
        page.AlreadyRegisteredText = On<engine::Text>("Registered", root);
        // Hidden at first, so the text is visible only if the page decides that the player is
        // registered.
        page.AlreadyRegisteredText->GetGameObject().SetActive(false);
        root.SetActive(true);
        // Two pages are pushed, so closing the account page shows as a stack of 1 and leaving it
        // open as a stack of 2. The frame afterwards lets the page start before a test uses it.
        menu->PushPage(MakePage("Main"));
        menu->PushPage(MakePage("Account Modal"));
        Frames(1);
        return page;
    }

    static void Fill(const engine::Handle<engine::InputField>& field, const std::string& text) {
        field->SetText(text);
    }
    // Looks at the object's own flag only; a hidden parent does not count.
    static bool Shown(const engine::Component* component) { return component->GetGameObject().ActiveSelf(); }

    // Answers the most recent request, so it has to be called before another one is sent. The
    // frame is needed because the answer reaches the page only when the world steps.
    void Answer(json data) {
        ASSERT_TRUE(transport->Succeed(transport->LastRequest().id, std::move(data)));
        Frames(1);
    }

    // The order of these members matters: the stores take their paths from the directory and the
    // client takes the transport, and destruction runs in reverse, so each user goes before what
    // it uses.
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::SecureStorage credentials{directory / "credentials.json"};
    std::shared_ptr<services::ScriptedTransport> transport = std::make_shared<services::ScriptedTransport>();
    services::BackendClient client{transport, world.MainThread()};
    FakeMainMenu* menu = nullptr;
};

// Several cases break more than one rule, and the expected message shows which rule is checked
// first: address, then empty password, length and finally repetition.
TEST_F(PlayFabAccountRecoveryTest, FormRulesInTheirOrder) {
    struct Case {
        const char* email;
        std::string password;
        std::optional<std::string> repetition;  // nullopt: the recover form
        const char* message;                    // nullptr: accepted
    };
    // 6 and 100 are the accepted limits themselves. The cases go one past each: five letters are
    // too short and 101 are too long.
    const std::string six(6, 'p');
    const std::string hundred(100, 'p');
    // Length is counted in UTF-16 units, not in bytes or visible characters. An emoji here takes
    // two units, so three make 6 and pass, while two and a letter make 5 and fail although they
    // are 9 bytes. The entry with "ppppp" also has a different repetition, yet reports the length,
    // as that is checked first. The repetition is compared with regard to case.
    const Case cases[] = {
        {"", "", std::nullopt, "Email Address is required."},
        {"grim.example.org", six, six, "That's not a real email address."},
        {"grim@", six, six, "That's not a real email address."},
        {"gr im@example.org", six, six, "That's not a real email address."},
        {EMAIL, "", std::nullopt, "You have to have a password..."},
        {EMAIL, "ppppp", six, "Password is too short. Try something harder to guess."},
        {EMAIL, six, six, nullptr},
        {EMAIL, hundred, hundred, nullptr},
        {EMAIL, hundred + "p", std::nullopt,
         "Over 100 character password? Paranoid much? Try something shorter."},
        {EMAIL, "\xF0\x9F\x92\x80\xF0\x9F\x92\x80\xF0\x9F\x92\x80", std::nullopt,
         nullptr},  // 3 emoji: 6 units
        {EMAIL, "\xF0\x9F\x92\x80\xF0\x9F\x92\x80p", std::nullopt,
         "Password is too short. Try something harder to guess."},
        {EMAIL, six, "PPPPPP", "Passwords don't match. Try entering one or both of them again."},
        {EMAIL, six, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        // A null repetition stands for the recover form, which has a single password field, so the
        // comparison is left out.
        std::optional<std::string> failure =
            PlayFabAccountRecovery::Validate(c.email, c.password, c.repetition ? &*c.repetition : nullptr);
        // A null message must not be turned into a std::string, so it is mapped to nullopt, the
        // result for accepted input.
        EXPECT_EQ(failure, c.message ? std::optional<std::string>(c.message) : std::nullopt);
    }
}

TEST_F(PlayFabAccountRecoveryTest, MailAddressSyntax) {
    struct Case {
        const char* address;
        bool valid;
    };
    // Quoted local parts, address literals, domains without a dot and letters outside ASCII are
    // accepted. Dots at either end of the local part or doubled are not, and neither is a display
    // name around an otherwise valid address, since the whole text must be the address.
    const Case cases[] = {
        {"grim@example.org", true},
        {"g.r+im@example.org", true},
        {"grim@localhost", true},
        {"\"grim wald\"@example.org", true},
        {"grim@[192.0.2.1]", true},
        {"jörg@exämple.de", true},
        {"grim", false},
        {"@example.org", false},
        {"grim@", false},
        {"gr..im@example.org", false},
        {".grim@example.org", false},
        {"grim.@example.org", false},
        {"grim@example..org", false},
        {"grim@@example.org", false},
        {"grim wald@example.org", false},
        {"Grim <grim@example.org>", false},
        {" grim@example.org", false},
        {"\"unclosed@example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(MailAddress::IsValid(c.address), c.valid);
    }
}

// A broken rule ends the attempt before anything is sent, so the button stays usable and the
// transport stays empty.
TEST_F(PlayFabAccountRecoveryTest, BrokenRuleShowsItsMessageAndSendsNothing) {
    PlayFabAccountRecovery& page = MakeAccountPage();
    Fill(page.RegisterEmailAddressInputField, "grim.example.org");
    Fill(page.RegisterPasswordInputField, PASSWORD);
    Fill(page.RegisterPasswordInputField2, PASSWORD);
    page.TryCreateAccount();
    EXPECT_TRUE(Shown(page.RegisterErrorText.Get()));
    EXPECT_EQ(page.RegisterErrorText->GetText(), "That's not a real email address.");
    EXPECT_TRUE(page.RegisterButton->Interactable);
    EXPECT_TRUE(transport->Requests().empty());

    // Only the address is corrected; the passwords are still in their fields, so the second
    // attempt passes the rules and the old message must be gone.
    Fill(page.RegisterEmailAddressInputField, EMAIL);
    page.TryCreateAccount();
    EXPECT_FALSE(Shown(page.RegisterErrorText.Get())) << "hidden again before the next check";
}

// Checks the page in two stages: locked while the request is open, then closed and switched to its
// registered state once the answer has arrived.
TEST_F(PlayFabAccountRecoveryTest, RegistrationClosesThePageAndLogsInAgain) {
    PlayFabAccountRecovery& page = MakeAccountPage();
    Fill(page.RegisterEmailAddressInputField, EMAIL);
    Fill(page.RegisterPasswordInputField, PASSWORD);
    Fill(page.RegisterPasswordInputField2, PASSWORD);
    page.TryCreateAccount();
    // The button is locked until the answer comes, which keeps a second press from sending the
    // registration twice.
    EXPECT_FALSE(page.RegisterButton->Interactable);
    EXPECT_TRUE(Shown(page.RegisterLoadingIndicator.Get()));
    EXPECT_EQ(transport->LastRequest().operation, "AddUsernamePassword");
    // The form has no field for a name; it is taken from the game state filled in SetUp.
    EXPECT_EQ(transport->LastRequest().body["Username"], "Grimwald");
    Answer({{"Username", "Grimwald"}});

    EXPECT_TRUE(page.RegisterButton->Interactable);
    EXPECT_TRUE(page.RegisterLoadingIndicator->IsTriggerSet("Success"));
    // The stack held two pages, so 1 means that exactly one was popped, and the menu was asked
    // once to log in again.
    EXPECT_EQ(menu->PageStack.size(), 1u) << "the account page is popped";
    EXPECT_EQ(menu->logins, 1);
    EXPECT_TRUE(Utility::Utils::IsEmailUser());
    EXPECT_FALSE(Shown(page.RegisterEmailAddressInputField.Get()));
    EXPECT_FALSE(Shown(page.RegisterButton.Get()));
    EXPECT_FALSE(Shown(page.StartRecoveryProcessButton.Get()));
    EXPECT_FALSE(Shown(page.AccountLinkingInfoText.Get()));
    ASSERT_TRUE(Shown(page.AlreadyRegisteredText.Get()));
    EXPECT_NE(page.AlreadyRegisteredText->GetText().find("<color=#68bdfc>grim@example.org</color>"),
              std::string::npos);
    EXPECT_NE(page.AlreadyRegisteredText->GetText().find("<color=#D0A838>1000 GP</color>"),
              std::string::npos);
    // The container was made 600 by 700. With the form hidden its height shrinks to 350, and only
    // the height may change.
    EXPECT_EQ(page.Container->SizeDelta.y, 350);
    EXPECT_EQ(page.Container->SizeDelta.x, 600) << "the width is kept";
}

TEST_F(PlayFabAccountRecoveryTest, FailedRecoveryKeepsThePageUsable) {
    PlayFabAccountRecovery& page = MakeAccountPage();
    Fill(page.RecoverEmailAddressInputField, EMAIL);
    Fill(page.RecoverPasswordInputField, PASSWORD);
    page.TryRecoverAccount();
    EXPECT_EQ(transport->LastRequest().operation, "LoginWithEmailAddress");
    EXPECT_FALSE(page.RecoverButton->Interactable);
    // Answer only covers success, so the failure is scripted here and needs its own frame to be
    // delivered.
    ASSERT_TRUE(
        transport->Fail(transport->LastRequest().id,
                        services::BackendError::Make("LoginWithEmailAddress", 400, "InvalidEmailOrPassword",
                                                     1142, "Invalid email address or password")));
    Frames(1);
    EXPECT_TRUE(page.RecoverButton->Interactable);
    EXPECT_FALSE(Shown(page.RecoverLoadingIndicator.Get()));
    EXPECT_EQ(page.RecoverErrorText->GetText(), "Invalid email address or password");
    // The address stays in its field and the page stays open, so the player can correct the
    // password without starting over. No new login is requested.
    EXPECT_EQ(page.RecoverEmailAddressInputField->GetText(), EMAIL);
    EXPECT_EQ(menu->PageStack.size(), 2u);
    EXPECT_EQ(menu->logins, 0);

    // Sends again with the same fields. A second request shows that the failure has released the
    // form.
    page.TryRecoverAccount();
    EXPECT_EQ(transport->Requests().size(), 2u) << "another try goes out";
}

TEST_F(PlayFabAccountRecoveryTest, AnEmailUserSeesOnlyTheRegisteredTextWhenThePageStarts) {
    // Both preferences have to be set before the page is built, because it reads them when it
    // starts.
    Utility::Utils::SetPreferenceBool(Constants::IS_EMAIL_USER, true);
    preferences.SetString(Constants::CONTACT_EMAIL, EMAIL);
    PlayFabAccountRecovery& page = MakeAccountPage();
    // The form is hidden without any request having been made, so the state comes from the
    // preferences alone.
    EXPECT_FALSE(Shown(page.RegisterPasswordInputField2.Get()));
    EXPECT_FALSE(Shown(page.RegisterErrorText.Get()));
    EXPECT_TRUE(Shown(page.AlreadyRegisteredText.Get()));
    EXPECT_EQ(
        page.AlreadyRegisteredText->GetText(),
        "<color=#68bdfc>Congratulations!</color> You have registered your account as a recoverable account. "
        "The email address associated with your account is <color=#68bdfc>grim@example.org</color>.\r\nAs a "
        "reward for linking, we've granted you <color=#D0A838>1000 GP</color>!");
    EXPECT_TRUE(Shown(page.RecoverButton.Get())) << "the recover form is not part of the registered state";
}

// Each eye button changes only its own field: after the first toggle the repetition field is still
// hidden.
TEST_F(PlayFabAccountRecoveryTest, EyeButtonsFlipTheirFieldBetweenHiddenAndShown) {
    PlayFabAccountRecovery& page = MakeAccountPage();
    Fill(page.RegisterPasswordInputField, "secret1");
    page.TogglePasswordVisibility();
    EXPECT_EQ(page.RegisterPasswordInputField->ContentType, engine::InputContentType::Standard);
    EXPECT_EQ(page.RegisterPasswordInputField->DisplayText(), "secret1");
    EXPECT_EQ(page.RegisterPasswordInputField2->ContentType, engine::InputContentType::Password);
    page.TogglePasswordVisibility();
    // The text itself is kept and only its display is masked, with one asterisk for each of the 7
    // characters of "secret1".
    EXPECT_EQ(page.RegisterPasswordInputField->DisplayText(), "*******");
    page.TogglePassword2Visibility();
    EXPECT_EQ(page.RegisterPasswordInputField2->ContentType, engine::InputContentType::Standard);
}

// Needs only a menu and the panel, so the account page is not built. The warning page is handed to
// the panel but not pushed, which leaves the stack empty at the start.
TEST_F(PlayFabAccountRecoveryTest, SocialPanelWarnsOnlyASocialLoginUser) {
    menu = &canvasObject.AddComponent<FakeMainMenu>();
    auto& panel = Make("Social").AddComponent<Social::FacebookInitializer>();
    panel.MainMenu = menu;
    UI::Utility::Page& warning = MakePage("Unlink Warning");
    panel.WarnAboutUnlinkingModal = &warning;
    panel.TryLinkAccount();
    // Without a social login there is nothing to unlink, so the attempt is logged but no page
    // opens.
    EXPECT_TRUE(menu->PageStack.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Try Link account. Is facebook user?: False"), 1);

    // The same panel is used again, so the preference must be read on each attempt and not
    // remembered from the first.
    Utility::Utils::SetPreferenceBool(Constants::IS_FACEBOOK_USER, true);
    panel.TryLinkAccount();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Try Link account. Is facebook user?: True"), 1);
    ASSERT_EQ(menu->PageStack.size(), 1u);
    // Compares addresses, so it has to be the very page given to the panel and not just some page
    // on the stack.
    EXPECT_EQ(menu->PageStack.back().Get(), &warning);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
