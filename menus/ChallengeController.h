#pragma once
// Fetches the weekly challenge for the level cards. The answer is parsed on a worker, which hands
// one action back through MainThreadCallback; the per-frame hook runs it, and only that action
// writes the game state.

#include <functional>
#include <memory>

#include "core/GameSpawnInfo.h"
#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/jobs/MainThreadSlot.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

struct ChallengeAnswer;

class ChallengeController : public engine::Component {
    DUNMARCH_COMPONENT(ChallengeController)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;
    using MainThreadAction = std::function<void(ChallengeController&)>;

    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<engine::Animator> LoadingIndicator;
    // Shown after a failed fetch; its button runs GetChallenge.
    engine::Handle<engine::GameObject> RetryOverlay;
    // Raised by the scene's own bindings, not by this class.
    engine::SceneEvent PlayChallenge;
    // The reset instant (UTC).
    engine::DateTime ChallengeEndDate;
    Model::GameSpawnInfo SpawnInfo;
    // Shared with the worker, which may finish after the controller is gone.
    std::shared_ptr<engine::MainThreadSlot<MainThreadAction>> MainThreadCallback =
        std::make_shared<engine::MainThreadSlot<MainThreadAction>>();

    // Fetches unless a recipe is held that has not expired yet.
    void GetChallenge();
    void HandleChallengeResponse(const Response& response);

protected:
    void OnFrame() override;

private:
    void UpdateGlobalGameVariables(const ChallengeAnswer& answer);
};

}  // namespace QuarnSoftware::Dunmarch::UI
