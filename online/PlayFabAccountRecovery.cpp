/*
 * Runs the two forms of the account page, e-mail registration and recovery, through one shared
 * path. Submit validates the input, locks the button and sends the request; HandleAnswer unlocks
 * it and either shows the error or switches the page to its registered state. After a success the
 * page closes and the main menu logs in again. The widgets are scene handles that may be unset, so
 * the small helpers below skip missing ones.
 */
#include "online/PlayFabAccountRecovery.h"

#include "core/Constants.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "online/LoginMenu.h"
#include "online/MailAddress.h"
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using Utility::Constants;

namespace {

// Switches the whole game object that carries the component, so anything else on that object
// appears or disappears with it.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if (T* target = handle.Get())
        target->GetGameObject().SetActive(shown);
}

template <class T>
void Hide(const engine::Handle<T>& handle) {
    SetShown(handle, false);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (engine::Button* target = button.Get())
        target->Interactable = interactable;
}

// Sets the text before activating the object, so an old message never shows.
void ShowMessage(const engine::Handle<engine::Text>& text, const std::string& message) {
    if (engine::Text* target = text.Get()) {
        target->SetText(message);
        target->GetGameObject().SetActive(true);
    }
}

// A missing field reads as empty text, which Validate then reports as a missing entry.
std::string TextOf(const engine::Handle<engine::InputField>& field) {
    engine::InputField* target = field.Get();
    return target ? target->GetText() : std::string();
}

void ToggleHidden(const engine::Handle<engine::InputField>& field) {
    engine::InputField* target = field.Get();
    if (!target)
        return;
    // Any type other than Standard becomes Standard, so the first toggle reveals a hidden password
    // and the next hides it again.
    target->ContentType = target->ContentType == engine::InputContentType::Standard
                              ? engine::InputContentType::Password
                              : engine::InputContentType::Standard;
    // The text itself is unchanged, so the label is told to redraw with the new type.
    target->ForceLabelUpdate();
}

}  // namespace

const engine::TypeInfo& PlayFabAccountRecovery::StaticType() {
    using P = PlayFabAccountRecovery;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<P, engine::Component>("PlayFabAccountRecovery", [](auto& t) {
            // Scene data binds widgets and button events by these strings, so renaming one breaks
            // existing scenes.
            t.Field("MainMenu", &P::MainMenu)
                .Field("Container", &P::Container)
                .Field("RegisterEmailAddressInputField", &P::RegisterEmailAddressInputField)
                .Field("RegisterPasswordInputField", &P::RegisterPasswordInputField)
                .Field("RegisterPasswordInputField2", &P::RegisterPasswordInputField2)
                .Field("RegisterErrorText", &P::RegisterErrorText)
                .Field("RegisterButton", &P::RegisterButton)
                .Field("RegisterLoadingIndicator", &P::RegisterLoadingIndicator)
                .Field("AccountLinkingInfoText", &P::AccountLinkingInfoText)
                .Field("StartRecoveryProcessButton", &P::StartRecoveryProcessButton)
                .Field("RecoverEmailAddressInputField", &P::RecoverEmailAddressInputField)
                .Field("RecoverPasswordInputField", &P::RecoverPasswordInputField)
                .Field("RecoverErrorText", &P::RecoverErrorText)
                .Field("RecoverButton", &P::RecoverButton)
                .Field("RecoverLoadingIndicator", &P::RecoverLoadingIndicator)
                .Field("AlreadyRegisteredText", &P::AlreadyRegisteredText)
                .Method("TryCreateAccount", &P::TryCreateAccount)
                .Method("TryRecoverAccount", &P::TryRecoverAccount)
                .Method("TogglePasswordVisibility", &P::TogglePasswordVisibility)
                .Method("TogglePassword2Visibility", &P::TogglePassword2Visibility);
        });
    return type;
}

// Returns the message of the first rule that fails, or nullopt if the input may be sent. The empty
// checks come first so that a blank field is reported as required rather than as invalid or too
// short.
std::optional<std::string> PlayFabAccountRecovery::Validate(const std::string& email,
                                                            const std::string& password,
                                                            const std::string* repetition) {
    if (email.empty())
        return EMAIL_REQUIRED;
    if (!MailAddress::IsValid(email))
        return EMAIL_INVALID;
    if (password.empty())
        return PASSWORD_REQUIRED;
    // Length is counted in UTF-16 units, not bytes: "é" counts as 1 although it takes 2 bytes in
    // UTF-8, and an emoji outside the basic plane counts as 2.
    std::size_t length = engine::Utf16Length(password);
    if (length < MIN_PASSWORD_LENGTH)
        return PASSWORD_TOO_SHORT;
    if (length > MAX_PASSWORD_LENGTH)
        return PASSWORD_TOO_LONG;
    // Recovery passes null here, because its form has no second password field.
    if (repetition && *repetition != password)
        return PASSWORDS_DIFFER;
    return std::nullopt;
}

void PlayFabAccountRecovery::OnStart() {
    ShowRegisteredState();
}

// Called at the start and again after a successful request. It does nothing unless the player
// counts as an e-mail user, so a page opened by anyone else keeps its forms.
void PlayFabAccountRecovery::ShowRegisteredState() {
    if (!Utility::Utils::IsEmailUser())
        return;
    Hide(RegisterEmailAddressInputField);
    Hide(RegisterPasswordInputField);
    Hide(RegisterPasswordInputField2);
    Hide(RegisterErrorText);
    Hide(RegisterButton);
    Hide(AccountLinkingInfoText);
    Hide(StartRecoveryProcessButton);
    engine::Preferences* store = Utility::PlatformServices::Preferences();
    // Without a preference store the text is still shown, with an empty address.
    std::string email = store ? store->GetString(Constants::CONTACT_EMAIL, "") : std::string();
    ShowMessage(AlreadyRegisteredText,
                engine::Format(REGISTERED_TEXT, email, Constants::LINKED_ACCOUNT_REWARD));
    // The container is resized in height only, to fit the single text that replaces the
    // registration form.
    if (engine::RectTransform* container = Container.Get())
        container->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, REGISTERED_CONTAINER_HEIGHT);
}

void PlayFabAccountRecovery::TryCreateAccount() {
    // A named local, because Submit takes its address; the pointer is used during validation only
    // and not kept for the answer.
    std::string repetition = TextOf(RegisterPasswordInputField2);
    Submit(Form{RegisterErrorText, RegisterButton, RegisterLoadingIndicator},
           TextOf(RegisterEmailAddressInputField), TextOf(RegisterPasswordInputField), &repetition,
           &PlayFabInterface::TryCreateEmailLogin);
}

void PlayFabAccountRecovery::TryRecoverAccount() {
    Submit(Form{RecoverErrorText, RecoverButton, RecoverLoadingIndicator},
           TextOf(RecoverEmailAddressInputField), TextOf(RecoverPasswordInputField), nullptr,
           &PlayFabInterface::TryLoginWithEmail);
}

// Both facade functions have the same signature, so send selects the request while form selects
// the widgets that report on it.
void PlayFabAccountRecovery::Submit(const Form& form, const std::string& email, const std::string& password,
                                    const std::string* repetition,
                                    void (*send)(const std::string&, const std::string&,
                                                 PlayFabInterface::Callback)) {
    // Clears the error of an earlier attempt, so that it does not stand beside the loading
    // indicator.
    Hide(form.ErrorText);
    if (std::optional<std::string> failure = Validate(email, password, repetition)) {
        ShowMessage(form.ErrorText, *failure);
        return;
    }
    // Locks the button against a second request while this one is pending. It has to happen before
    // send: if the answer came within that call, locking afterwards would leave the button
    // disabled.
    SetInteractable(form.Button, false);
    SetShown(form.LoadingIndicator, true);
    engine::Handle<PlayFabAccountRecovery> self(this);
    // form is captured by value, since the callers pass a temporary that is gone once Submit
    // returns.
    send(email, password, [self, form](const PlayFabInterface::Response& response) {
        // The page may be gone by the time the backend answers.
        if (PlayFabAccountRecovery* page = self.Get())
            page->HandleAnswer(form, response);
    });
}

void PlayFabAccountRecovery::HandleAnswer(const Form& form, const PlayFabInterface::Response& response) {
    // Unlocked on both outcomes, so a failed attempt can be repeated with corrected input.
    SetInteractable(form.Button, true);
    if (!response.IsSuccess) {
        Hide(form.LoadingIndicator);
        ShowMessage(form.ErrorText, response.ErrorMessage.Message);
        return;
    }
    ShowRegisteredState();
    // On success the indicator is not hidden as it is after a failure; it stays visible and
    // receives the success trigger.
    QuarnSoftware::UI::Utility::SetTrigger(form.LoadingIndicator, SUCCESS_TRIGGER);
    CloseAndLogIn();
}

// Needs the menu for both steps, so without one neither happens.
void PlayFabAccountRecovery::CloseAndLogIn() {
    QuarnSoftware::UI::Utility::MenuController* menu = MainMenu.Get();
    if (!menu) {
        engine::Log::Error(
            "PlayFabAccountRecovery has no main menu: the page stays open and no login follows");
        return;
    }
    // The page is popped before TryLogin brings up the loading page; in the other order the pop
    // could remove that page instead.
    menu->PopPage();
    // MenuController itself has no login call. The cast finds it when the actual menu also
    // implements LoginMenu; otherwise the page has closed already and only the error is logged.
    if (auto* login = dynamic_cast<LoginMenu*>(menu)) {
        login->TryLogin();
    } else {
        engine::Log::Error("The main menu of PlayFabAccountRecovery cannot log in again");
    }
}

// The two register fields toggle independently, so showing one password leaves the repetition
// hidden.
void PlayFabAccountRecovery::TogglePasswordVisibility() {
    ToggleHidden(RegisterPasswordInputField);
}

void PlayFabAccountRecovery::TogglePassword2Visibility() {
    ToggleHidden(RegisterPasswordInputField2);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
