#pragma once
// The two forms that set the player's display name: PaidNameChanger on the name-change modal
// (costs Constants::COST_OF_NAME_CHANGE GP, through PlayFabInterface::ChangeUsername) and
// TutorialNameSetter in the first-run tutorial (free, through PlayFabInterface::SetUserName).
//
// Each listens to its ApplyButton's pointer clicks once created; disabling the trigger while a
// request runs is what keeps a second click from sending a second request. A typed name of at most
// 2 UTF-16 units (surrounding blanks included) is refused locally; longer ones are sent trimmed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

class DisplayNameSetter : public engine::Component {
    DUNMARCH_COMPONENT(DisplayNameSetter)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;

    engine::Handle<engine::Image> LoadingImage;
    engine::Handle<engine::EventTrigger> ApplyButton;
    engine::Handle<engine::InputField> NameInputField;
    engine::Handle<engine::Text> ErrorText;
    engine::SceneEvent OnSetNameSuccess;

    // The apply action: validates the typed name and sends it.
    virtual void SetName() = 0;

protected:
    void OnCreate() override;

    // The typed text, as typed.
    std::string TypedName() const;
    // Long enough to send: more than 2 UTF-16 units.
    static bool IsLongEnough(const std::string& typed);
    // While a request runs: the loading image shows, the apply control and the error are off.
    void SetBusy(bool busy);
    // Shows the error text; an empty message keeps the text the scene gave it.
    void ShowError(const std::string& message);
    void HideError();
    void SetLoadingShown(bool shown);
    void SetApplyEnabled(bool enabled);
};

class PaidNameChanger : public DisplayNameSetter {
    DUNMARCH_COMPONENT(PaidNameChanger)
public:
    static constexpr const char* VALIDATION_ERROR =
        "Error setting your chosen name. It must be 3-25 characters and not be taken by another player "
        "already.";

    // When the modal opens: an empty input (no change event), no error, no loading image.
    void Setup();
    void SetName() override;

private:
    void HandleSetUsernameResult(const Response& response);
};

class TutorialNameSetter : public DisplayNameSetter {
    DUNMARCH_COMPONENT(TutorialNameSetter)
public:
    void SetName() override;

private:
    void HandleSetUsernameResult(const Response& response);
};

}  // namespace QuarnSoftware::Dunmarch::UI
