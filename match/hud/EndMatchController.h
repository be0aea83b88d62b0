#pragma once
// The end-of-match screen of a level scene, hidden and inert during the match. The round
// controller's EndGame starts its sequence once:
//
//   pause everything, title -> count the play of the level -> upload (up to MAX_UPLOAD_ATTEMPTS)
//   -> leaderboard page, its lists 1 s after the answer -> the level bar through every level gained,
//   one reward per level-up -> the remaining rewards every 2 s -> PlayAgain or BackToMainMenu.
//
// The screen's animation calls the seven count-ups and AnimateLevel(); the buttons call PlayAgain
// and BackToMainMenu. The backend is reached through MatchEndServices (Services, else the one on
// the screen's object); the level bar and the leaderboard page through the roles of
// EndScreenRoles.h. A screen without services still shows itself; its upload fails.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RewardsResponse.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "match/RoundCollaborators.h"
#include "match/hud/MatchEndServices.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GraphicRaycaster;
class SceneLoadOperation;
class Text;
}  // namespace engine
namespace QuarnSoftware::UI::Utility {
class Page;
}
namespace QuarnSoftware::Dunmarch {
class Player;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::Utility {
class Pauser;
}

namespace QuarnSoftware::Dunmarch::UI {

class LevelUpReward;
class SimpleProgressBar;

class EndMatchController : public MatchEndScreen {
    DUNMARCH_COMPONENT(EndMatchController)
public:
    using RewardsResponse = Social::Playfab::Models::RewardsResponse;

    static constexpr const char* UpdateTextToNumberMethodName = "UpdateTextToNumber";
    static constexpr const char* LoseText = "Game Over";
    static constexpr const char* WinText = "Victory!";
    static constexpr const char* OUT_OF_TOKENS_TEXT = "Out of Challenge Tokens";
    static constexpr const char* GET_LEADERBOARD_STATS = "GetLeaderboards";
    static constexpr const char* SHOW_UNLOCK_REWARD = "ShowUnlockReward";
    static constexpr int MAX_UPLOAD_ATTEMPTS = 3;
    // Seconds between the last rewards.
    static constexpr float REWARD_INTERVAL = 2;
    // The order in which play-again buys the used boosts again.
    static constexpr std::array<const char*, 7> BOOST_ORDER{"DoubleDamage", "Health",    "DoubleExperience",
                                                            "Grenade",      "RapidFire", "Invulnerability",
                                                            "PerfectAim"};

    engine::Handle<engine::Text> TitleText;
    engine::Handle<RoundSpawner> Spawner;
    engine::Handle<engine::Text> ScoreNumberText;
    engine::Handle<engine::Text> DamageDoneNumberText;
    engine::Handle<engine::Text> DamageTakenNumberText;
    engine::Handle<engine::Text> EnemiesKilledNumberText;
    engine::Handle<engine::Text> PowerupsUsedNumberText;
    engine::Handle<engine::Text> LevelsText;
    engine::Handle<engine::Text> ExperienceText;
    // The player-level bar; its level steps come from PlayerLevelProgress when it has them.
    engine::Handle<SimpleProgressBar> ProgressIndicator;
    engine::Handle<LevelUpReward> RewardsNotification;
    engine::Handle<Utility::Pauser> Pauser;
    // Loading cover with a child text label.
    engine::Handle<engine::Animator> LoadingOverlay;
    // The leaderboard page; its lists come from AroundPlayerLeaderboard when it has it.
    engine::Handle<QuarnSoftware::UI::Utility::Page> LeaderboardModal;
    engine::Handle<engine::Button> PlayAgainSelectable;
    // Found among the play-again button's children when created.
    engine::Handle<engine::Text> PlayAgainText;
    // The reload of the level; empty before play-again.
    std::shared_ptr<engine::SceneLoadOperation> LoadLevelOperation;
    // The screen's own, taken when created.
    engine::Handle<engine::GraphicRaycaster> Raycaster;
    engine::Handle<engine::Animator> CanvasAnimator;
    engine::Handle<engine::Canvas> Canvas;
    // Taken from the round controller when empty.
    std::vector<engine::Handle<Player>> Players;
    engine::Handle<Player> LocalPlayer;
    // The screen's own object's when empty at creation.
    engine::Handle<MatchEndServices> Services;
    // Seconds of each count-up.
    float CountUpSeconds = 2;
    // Count-up steps per second.
    int CountUpFPS = 30;
    std::string NumberFormat = "N0";
    std::string PlusNumberFormat = "+{0}";
    bool IsEnding = false;
    int StartingPlayerLevel = 0;
    int CurrentAnimatedPlayerLevel = 0;
    // The player level after the upload.
    int AnimateLevelProgress = 0;
    // Upload attempts made after the first.
    int retryCount = 0;
    // Game time when the scene started.
    float StartTime = 0;
    std::vector<RewardsResponse> Rewards;
    int rewardIndex = 0;
    // Boost purchases awaiting an answer.
    int boostingPowerups = 0;

    void EndGame(bool IsVictory) override;
    void PlayAgain();
    void BackToMainMenu();
    void AnimateLevel();
    void AnimateLevel(bool ShowLevelUp);
    void UpdateScore();
    void UpdateEnemiesKilled();
    void UpdateDamageDone();
    void UpdateDamageTaken();
    void UpdatePowerupsUsed();
    void UpdateLevels();
    void UpdateExperience();
    void GetLeaderboards();
    void ShowUnlockReward();
    void OnProgressBarCompleted();
    void HandleStatUpdateResult(const MatchEndServices::UploadAnswer& Response);
    void HandlePowerupBoostResponse(const MatchEndServices::BoostAnswer& Response);
    void HandlePlayGameResponse(const MatchEndServices::Answer& Response);
    // Counts the label up from 0 to target over CountUpSeconds; signed shows "+1,250". A target of
    // 0 or less leaves the label as it is.
    engine::Routine UpdateTextToNumber(engine::Handle<engine::Text> label, int target, bool isSigned);
    // The upload's final answer (a success, or the failure of the last attempt) once it has come;
    // null before. Its rewards are as the backend sent them.
    const MatchEndServices::UploadAnswer* FinalUploadAnswer() const {
        return m_FinalUploadAnswer ? &*m_FinalUploadAnswer : nullptr;
    }

protected:
    void OnCreate() override;

private:
    // EndMatchController.cpp: the sequence.
    void DisablePlayAgainWithoutTokens();
    void Upload();
    void ResetBar();
    void LevelUpStep(int level);
    void FinalLevelStep();
    void ShowRemainingRewards();
    void StartCountUp(const engine::Handle<engine::Text>& label, int target, bool isSigned = false);
    std::string FormatCount(int value, bool isSigned) const;
    Player* Local() const;
    // EndMatchController_Exit.cpp: leaving the screen.
    void StartNextMatch();
    void WatchLevelLoad();
    void ShowLoadingCover(const char* caption);

    bool m_Leaving = false;
    std::optional<MatchEndServices::UploadAnswer> m_FinalUploadAnswer;
};

}  // namespace QuarnSoftware::Dunmarch::UI
