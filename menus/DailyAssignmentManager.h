#pragma once
// The daily-assignments panel of the main menu: fetches the day's assignments, shows them on its
// cards, counts down to the daily reset (then fetches again), replaces the day's set for GP and
// collects a finished assignment's reward, plainly or doubled after a rewarded video.
//
// The answer is parsed on a worker of the job executor. The worker hands one action back through
// MainThreadCallback (an atomic exchange); the per-frame hook takes it and runs it, and only that
// action stores the parsed record as the held answer, so the main thread never reads a record
// that a worker is still writing.
//
// Sources by concern:
//   DailyAssignmentManager.cpp          fetch, refresh, parse hand-off, cards, countdown
//   DailyAssignmentManager_Collect.cpp  collection, the doubling video, level-up rewards

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Assignment.h"
#include "core/RewardsResponse.h"
#include "engine/base/DateTime.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/jobs/MainThreadSlot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/hud/LevelUpReward.h"
#include "menus/AssignmentUI.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "menus/PlayerLevelProgressIndicator.h"
#include "online/PlayFabInterface.h"
#include "online/store/VideoAdPlayer.h"

namespace QuarnSoftware::Dunmarch::UI {

class DailyAssignmentManager : public engine::Component {
    DUNMARCH_COMPONENT(DailyAssignmentManager)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;
    using RewardsResponse = Social::Playfab::PlayFabInterface::RewardsResponse;
    using AdType = Model::API::AdType;
    using MainThreadAction = std::function<void(DailyAssignmentManager&)>;

    static constexpr const char* TIME_FORMAT = "Time Remaining:  {0}h {1}m {2}s";
    static constexpr const char* SHOW_UNLOCK_REWARD = "ShowUnlockReward";
    // Seconds between two level-up rewards of one collection.
    static constexpr float REWARD_INTERVAL = 2.25f;
    // Seconds until an unreadable answer is fetched again.
    static constexpr double RETRY_AFTER_UNREADABLE = 60;

    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<engine::Text> TitleText;
    // Shows the countdown.
    engine::Handle<engine::Text> SubtitleText;
    // The cards, in display order.
    std::vector<engine::Handle<AssignmentUI>> Assignments;
    // Shared with the worker, which may finish after the panel is gone.
    std::shared_ptr<engine::MainThreadSlot<MainThreadAction>> MainThreadCallback =
        std::make_shared<engine::MainThreadSlot<MainThreadAction>>();
    // The held answer; while one is held, Setup does nothing.
    std::optional<Model::API::AssignmentsResponse> assignmentsResponse;
    engine::AssetRef<engine::Sprite> AllCompletedSprite;
    engine::Handle<engine::Image> AssignmentsImage;
    engine::Handle<IAP::VideoAdPlayer> AdPlayer;
    // Bound in the scene to RefreshAssignments.
    engine::Handle<engine::Button> RefreshAssignmentsButton;
    // The assignment whose doubled collection waits for a video.
    std::string WatchingAdForDataName;
    engine::Handle<UI::BuyMoreCurrencyModal> BuyMoreCurrencyModal;
    // The banner that announces each level-up reward of a collection.
    engine::Handle<UI::LevelUpReward> RewardsNotification;
    engine::Handle<UI::PlayerLevelProgressIndicator> PlayerLevelProgressIndicator;
    // Level-up rewards still to show, and the next one.
    std::vector<RewardsResponse> Rewards;
    int rewardIndex = 0;
    // Taken from AssignmentsImage when started.
    engine::AssetRef<engine::Sprite> DefaultAssignmentSprite;
    engine::DateTime ResetTime;
    // Seconds until ResetTime, as last shown.
    double RemainingDuration = 0;

    // Fetches the assignments unless an answer is held.
    void Setup();
    // Replaces the day's assignments for REFRESH_ASSIGNMENTS_COST GP.
    void RefreshAssignments();

    // Where the answer is parsed: the shared thread pool unless set (tests run it inline). The
    // executor must outlive every parse given to it.
    static void SetExecutor(engine::JobExecutor* executor);

    // Backend and card handlers (public so that tests drive them the way the events do).
    void HandleDailyAssignmentsResponse(const Response& response);
    void OnCollectReward(const std::string& DataName, bool ShowAd);
    void OnAdClosed(AdType WatchType, bool WatchedAd);
    void OnCollectedAssignmentReward(const Response& response);
    void ShowUnlockReward();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowLoadingOnCards();
    void ParseOnWorker(nlohmann::json data);
    void StartCountdown();
    void ShowAssignments();
    void ShowCompletion(bool allCompleted);
    engine::Routine CountdownTime();
    void WriteRemaining();
    AssignmentUI* FindCard(const std::string& dataName) const;
    void ApplyCollected(AssignmentUI& card, int levelUps);
    void ShowCollectError(const std::string& message);
    Social::Playfab::PlayFabInterface::Callback Completion(
        void (DailyAssignmentManager::*handler)(const Response&));

    engine::RoutineHandle m_Countdown;
    // False when the held answer could not be read (it then only carries the retry time).
    bool m_AnswerHasList = true;
    // Assignments collected with a watched video whose answer is still due.
    std::set<std::string> m_DoubledCollections;
};

}  // namespace QuarnSoftware::Dunmarch::UI
