#pragma once
// The account page of the main menu: register makes the device's account recoverable by adding an
// e-mail address and a password to it; recover brings an e-mail account onto this device. After
// either succeeds the page closes and the main menu logs in again, now by e-mail.
//
// The form is checked before anything is sent; the first failing rule's message shows under the
// form. While a request is out its button is disabled and its loading indicator shown; a failure
// shows the backend's message and leaves the entered values and a usable button.

#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/PlayFabInterface.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class PlayFabAccountRecovery : public engine::Component {
    DUNMARCH_COMPONENT(PlayFabAccountRecovery)
public:
    static constexpr const char* REGISTERED_TEXT =
        "<color=#68bdfc>Congratulations!</color> You have registered your account as a recoverable account. "
        "The email address associated with your account is <color=#68bdfc>{0}</color>.\r\nAs a reward for "
        "linking, we've granted you <color=#D0A838>{1} GP</color>!";
    static constexpr const char* EMAIL_REQUIRED = "Email Address is required.";
    static constexpr const char* EMAIL_INVALID = "That's not a real email address.";
    static constexpr const char* PASSWORD_REQUIRED = "You have to have a password...";
    static constexpr const char* PASSWORD_TOO_SHORT = "Password is too short. Try something harder to guess.";
    static constexpr const char* PASSWORD_TOO_LONG =
        "Over 100 character password? Paranoid much? Try something shorter.";
    static constexpr const char* PASSWORDS_DIFFER =
        "Passwords don't match. Try entering one or both of them again.";
    // UTF-16 units.
    static constexpr int MIN_PASSWORD_LENGTH = 6;
    static constexpr int MAX_PASSWORD_LENGTH = 100;
    static constexpr float REGISTERED_CONTAINER_HEIGHT = 350;
    static constexpr const char* SUCCESS_TRIGGER = "Success";

    // The main menu: its page stack, and a LoginMenu for the new login.
    engine::Handle<QuarnSoftware::UI::Utility::MenuController> MainMenu;
    engine::Handle<engine::RectTransform> Container;
    engine::Handle<engine::InputField> RegisterEmailAddressInputField;
    engine::Handle<engine::InputField> RegisterPasswordInputField;
    engine::Handle<engine::InputField> RegisterPasswordInputField2;
    engine::Handle<engine::Text> RegisterErrorText;
    engine::Handle<engine::Button> RegisterButton;
    engine::Handle<engine::Animator> RegisterLoadingIndicator;
    engine::Handle<engine::Text> AccountLinkingInfoText;
    engine::Handle<engine::Button> StartRecoveryProcessButton;
    engine::Handle<engine::InputField> RecoverEmailAddressInputField;
    engine::Handle<engine::InputField> RecoverPasswordInputField;
    engine::Handle<engine::Text> RecoverErrorText;
    engine::Handle<engine::Button> RecoverButton;
    engine::Handle<engine::Animator> RecoverLoadingIndicator;
    engine::Handle<engine::Text> AlreadyRegisteredText;

    // The message of the first rule the form breaks, nullopt when it passes. Without a repetition
    // (the recover form) the last rule is not checked.
    static std::optional<std::string> Validate(const std::string& email, const std::string& password,
                                               const std::string* repetition);

    void TryCreateAccount();
    void TryRecoverAccount();
    void TogglePasswordVisibility();
    void TogglePassword2Visibility();
    // For an e-mail user: the form gives way to the registered text.
    void ShowRegisteredState();

protected:
    void OnStart() override;

private:
    struct Form {
        engine::Handle<engine::Text> ErrorText;
        engine::Handle<engine::Button> Button;
        engine::Handle<engine::Animator> LoadingIndicator;
    };
    void Submit(const Form& form, const std::string& email, const std::string& password,
                const std::string* repetition,
                void (*send)(const std::string&, const std::string&, PlayFabInterface::Callback));
    void HandleAnswer(const Form& form, const PlayFabInterface::Response& response);
    void CloseAndLogIn();
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
