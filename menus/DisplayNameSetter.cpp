/*
 * Runs a form that sends a typed display name to the backend and reflects the request on screen. A
 * click on the apply control reaches the subclass's SetName, which reads the text, refuses a short
 * one locally, or switches to the busy state and sends it. The reply goes to
 * HandleSetUsernameResult, which ends the busy state first, then shows an error or invokes
 * OnSetNameSuccess. The two subclasses share the base's widgets and helpers, and differ in the
 * request they make, the error text they show and the paid one's currency charge.
 */
#include "menus/DisplayNameSetter.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Utf16.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Shortest name sent, in UTF-16 units as typed.
constexpr std::size_t kMinimumNameLength = 3;

// Accepts null, so callers can pass the result of a handle's Get() without checking that the scene
// filled the field.
void SetShown(engine::Component* component, bool shown) {
    if (component)
        component->GetGameObject().SetActive(shown);
}

}  // namespace

const engine::TypeInfo& DisplayNameSetter::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<DisplayNameSetter, engine::Component>("DisplayNameSetter", [](auto& t) {
            t.Field("LoadingImage", &DisplayNameSetter::LoadingImage)
                .Field("ApplyButton", &DisplayNameSetter::ApplyButton)
                .Field("NameInputField", &DisplayNameSetter::NameInputField)
                .Field("ErrorText", &DisplayNameSetter::ErrorText)
                .Field("OnSetNameSuccess", &DisplayNameSetter::OnSetNameSuccess)
                .Method("SetName", &DisplayNameSetter::SetName);
        });
    return type;
}

void DisplayNameSetter::OnCreate() {
    engine::EventTrigger* apply = ApplyButton.Get();
    if (!apply) {
        engine::Log::Warning(Type().Name() + " on '" + Name() + "' has no ApplyButton; names cannot be sent");
        return;
    }
    // The listener holds a handle rather than a bare this, so a click that arrives after the
    // component is gone does nothing. SetName is virtual, so this one listener serves both
    // subclasses.
    apply->AddListener(engine::EventTriggerType::PointerClick,
                       [self = engine::Handle<DisplayNameSetter>(this)] {
                           if (DisplayNameSetter* setter = self.Get())
                               setter->SetName();
                       });
}

// A form without an input field yields an empty string, which the length check then refuses, so
// SetName needs no separate test.
std::string DisplayNameSetter::TypedName() const {
    const engine::InputField* field = NameInputField.Get();
    return field ? field->GetText() : std::string();
}

// "Bo" counts 2 and is refused, "Bob" counts 3 and passes. A character outside the basic plane,
// such as an emoji, counts as 2 units, so one emoji and one letter also pass.
bool DisplayNameSetter::IsLongEnough(const std::string& typed) {
    return engine::Utf16Length(typed) >= kMinimumNameLength;
}

// Leaving the busy state does not touch the error text, so a result handler calls this first and
// then decides whether to show an error.
void DisplayNameSetter::SetBusy(bool busy) {
    SetLoadingShown(busy);
    SetApplyEnabled(!busy);
    if (busy)
        HideError();
}

void DisplayNameSetter::ShowError(const std::string& message) {
    engine::Text* error = ErrorText.Get();
    if (!error)
        return;
    // An empty message shows whatever text is already there, which is the scene's own only as long
    // as no earlier call has replaced it.
    if (!message.empty())
        error->SetText(message);
    error->GetGameObject().SetActive(true);
}

void DisplayNameSetter::HideError() {
    SetShown(ErrorText.Get(), false);
}

void DisplayNameSetter::SetLoadingShown(bool shown) {
    SetShown(LoadingImage.Get(), shown);
}

void DisplayNameSetter::SetApplyEnabled(bool enabled) {
    if (engine::EventTrigger* apply = ApplyButton.Get())
        apply->SetEnabled(enabled);
}

// ---- PaidNameChanger ----

const engine::TypeInfo& PaidNameChanger::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PaidNameChanger, DisplayNameSetter>(
        "PaidNameChanger", [](auto& t) { t.Method("Setup", &PaidNameChanger::Setup); });
    return type;
}

// The apply control is left as it is: if a request is still running when this is called, it stays
// disabled until the reply arrives.
void PaidNameChanger::Setup() {
    if (engine::InputField* field = NameInputField.Get())
        field->SetTextWithoutNotify("");
    HideError();
    SetLoadingShown(false);
}

void PaidNameChanger::SetName() {
    const std::string typed = TypedName();
    if (!IsLongEnough(typed)) {
        ShowError(VALIDATION_ERROR);
        SetLoadingShown(false);
        SetApplyEnabled(true);
        return;
    }
    // Set before the request goes out, so that the reply's SetBusy(false) comes last however soon
    // it arrives.
    SetBusy(true);
    PlayFabInterface::ChangeUsername(
        std::string(engine::Trim(typed)),
        [self = engine::Handle<PaidNameChanger>(this)](const Response& response) {
            // The server charged the rename: the local balance follows even when the modal is gone.
            if (response.IsSuccess)
                GlobalGameVariables::Instance().Currency -= Constants::COST_OF_NAME_CHANGE;
            // The balance is already lowered at this point, so listeners of OnSetNameSuccess read
            // the new amount.
            if (PaidNameChanger* changer = self.Get())
                changer->HandleSetUsernameResult(response);
        });
}

void PaidNameChanger::HandleSetUsernameResult(const Response& response) {
    SetBusy(false);
    if (!response.IsSuccess) {
        ShowError(response.ErrorMessage.Message);
        return;
    }
    OnSetNameSuccess.Invoke();
}

// ---- TutorialNameSetter ----

const engine::TypeInfo& TutorialNameSetter::StaticType() {
    // Adds no members of its own: SetName is bound on the base and dispatches virtually to the
    // override.
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<TutorialNameSetter, DisplayNameSetter>(
        "TutorialNameSetter", [](auto&) {});
    return type;
}

void TutorialNameSetter::SetName() {
    const std::string typed = TypedName();
    if (!IsLongEnough(typed)) {
        // Both failures of this form pass an empty message, so the player reads the text set in
        // the scene and the server's message is not shown.
        ShowError("");
        return;
    }
    SetBusy(true);
    PlayFabInterface::SetUserName(
        std::string(engine::Trim(typed)),
        [self = engine::Handle<TutorialNameSetter>(this)](const Response& response) {
            if (TutorialNameSetter* setter = self.Get())
                setter->HandleSetUsernameResult(response);
        });
}

void TutorialNameSetter::HandleSetUsernameResult(const Response& response) {
    SetBusy(false);
    if (!response.IsSuccess) {
        ShowError("");
        return;
    }
    OnSetNameSuccess.Invoke();
}

}  // namespace QuarnSoftware::Dunmarch::UI
