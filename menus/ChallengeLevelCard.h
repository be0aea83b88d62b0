#pragma once
// The weekly challenge's card in the card level selection: the held challenge's name and
// description, and two countdowns (next challenge, next free token) once a second. When the
// challenge's time is up it raises OnChallengeReset once and stops.

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "menus/LevelCard.h"

namespace QuarnSoftware::Dunmarch::UI {

class ChallengeLevelCard : public LevelCard {
    DUNMARCH_COMPONENT(ChallengeLevelCard)
public:
    using ChallengeResetEvent = std::function<void()>;

    static constexpr const char* NEW_CHALLENGE_TEXT =
        "New Challenge in <color=#ffff00>{0}d {1}h {2}m</color>";
    static constexpr const char* CHALLENGE_TOKEN_FORMAT_PLURAL =
        "<color=#00ff00>{0}</color> Challenge Tokens. Next Free Token in <color=#00ff00>{1}</color>";
    static constexpr const char* CHALLENGE_TOKEN_FORMAT_SINGULAR =
        "<color=#00ff00>{0}</color> Challenge Token. Next Free Token in <color=#00ff00>{1}</color>";
    static constexpr const char* CHALLENGE_TOKEN_RECHARGE_FORMAT = "{0}h {1}m";
    static constexpr const char* START_UPDATE_TIMELEFT = "StartUpdateTimeleft";

    engine::Handle<engine::Text> TimeleftText;
    engine::Handle<engine::Text> NextFreeTokenText;
    ChallengeResetEvent OnChallengeReset;
    engine::RoutineHandle UpdateTimeLeftCoroutine;
    // Seconds until the next challenge and until the next free token, as last shown.
    double RemainingDuration = 0;
    double RemainingTimeTilChallengeTokenRefresh = 0;

    void SetupLockOverlay(const Model::LevelScriptableObject& level, MainMenu2* menu) override;
    void Setup(const Model::LevelScriptableObject& level, MainMenu2* menu, Clicked onClick,
               ShowDifficultiesEvent onShowDifficulties) override;
    // Waits a second at a time until a challenge is held, then starts the countdown.
    void StartUpdateTimeleft();

protected:
    void OnDisabled() override;

private:
    engine::Routine UpdateTimeleft();
    void ShowTimeLeft();
};

}  // namespace QuarnSoftware::Dunmarch::UI
