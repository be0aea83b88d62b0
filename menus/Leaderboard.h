#pragma once
// The leaderboard page: for one difficulty and mode, the daily and the weekly top lists (or the
// weekly-challenge list), each row with rank, score, name, level badge and the GP its rank earns; a
// row opens its player's loadout. The end-of-match screen places the same page without a main menu
// and shows the lists around the player (ShowLeaderboardAroundPlayer: the end screen's
// AroundPlayerLeaderboard role, also callable by name).
//
// Request chain of Setup: loading page -> daily list -> weekly list (same handler) -> loading page
// removed. A challenge board has one list only. Rows are built by a routine, one per
// LeaderboardEntryCreationDelay, and go back to the shared "Leaderboard Entry Pool" when deactivated.
//
// Sources by concern:
//   Leaderboard.cpp        fields, hooks, the setups and the backend answers
//   Leaderboard_Views.cpp  the daily, weekly and challenge views, the subtitle, rows, loadout

#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/hud/EndScreenRoles.h"
#include "menus/CurrencyStairProvider.h"
#include "menus/LeaderboardDetails.h"
#include "menus/LeaderboardResult.h"
#include "online/PlayFabInterface.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

class MainMenu2;

class Leaderboard : public QuarnSoftware::UI::Utility::Page, public AroundPlayerLeaderboard {
    DUNMARCH_COMPONENT(Leaderboard)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* DAILY = "Daily_";
    static constexpr const char* WEEKLY = "Weekly_";
    static constexpr const char* TIME_TRIAL = "_TimeTrial";
    static constexpr const char* CLASSIC = "_Classic";
    static constexpr const char* SUBTITLE_FORMAT = "{0} - {1} Resets in {2}";
    static constexpr const char* TIME_TRIAL_SUBTITLE_TEXT = "3 Minute Trial";
    static constexpr const char* CLASSIC_SUBTITLE_TEXT = "Endless";
    static constexpr const char* TIMELEFT_FORMAT = "{0}d {1}h {2}m";
    static constexpr const char* SCORE_FORMAT = "N0";
    static constexpr const char* ErrorText = "There was an error fetching the leaderboard: {0}";
    static constexpr const char* LOADOUT_READ_ERROR = "Error reading loadout data.";
    static constexpr const char* ENTRY_POOL_NAME = "Leaderboard Entry Pool";
    static constexpr const char* HIGHLIGHT = "Highlight";
    static constexpr const char* FADED_SLIDE_IN_LEFT = "FadedSlideInLeft";
    // Canvas units.
    static constexpr float CONTENT_HEIGHT = 1200;

    // Template path of the row.
    std::string LeaderboardEntryPrefab;
    engine::Handle<engine::Text> Subtitle;
    engine::Handle<engine::Text> NoResultsFoundText;
    // Holds the error text among its children.
    engine::Handle<engine::GameObject> ErrorObject;
    // Empty on the end-of-match screen: no loading page, and the loadout page enters by itself.
    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<engine::ScrollRect> DailyScrollView;
    engine::Handle<engine::ScrollRect> WeeklyScrollView;
    // The four animators are taken from the scroll views and the tab buttons at creation.
    engine::Handle<engine::Animator> DailyScrollViewAnimator;
    engine::Handle<engine::Animator> WeeklyScrollViewAnimator;
    engine::Handle<engine::Image> DailyButton;
    engine::Handle<engine::Image> WeeklyButton;
    engine::Handle<engine::Animator> DailyButtonAnimator;
    engine::Handle<engine::Animator> WeeklyButtonAnimator;
    // Its value changes reach OnTimeTrialToggle (listened to from creation on).
    engine::Handle<engine::Toggle> TimeTrialToggle;
    engine::Handle<QuarnSoftware::UI::Utility::Page> LeaderboardDetailsPage;
    engine::Handle<UI::LeaderboardDetails> LeaderboardDetails;
    // Looked up when started.
    engine::Handle<UI::CurrencyStairProvider> CurrencyStairProvider;

    // "Normal", "Hard", "Nightmare" or a challenge board name.
    std::string Difficulty;
    bool TimeTrial = true;
    // The weekly request of the chain is in flight.
    bool Weekly = false;
    engine::DateTime DailyResetTime;
    engine::DateTime WeeklyResetTime;
    bool HasNoDailyResults = false;
    bool HasNoWeeklyResults = false;
    // Game seconds.
    float LastClickTime = 0;
    float PreventDoubleClickDelay = 0.15f;
    float LeaderboardEntryCreationDelay = 0.15f;
    engine::Handle<engine::ObjectPool> LeaderboardEntryPool;
    LeaderboardResult DailyLeaderboard;
    LeaderboardResult WeeklyLeaderboard;
    engine::RoutineHandle CreateDailyEntriesCoroutine;
    engine::RoutineHandle CreateWeeklyEntriesCoroutine;

    // The statistic name of a board; a challenge board name is answered unchanged.
    static std::string GetLeaderboardName(const std::string& Difficulty, bool Weekly, bool TimeTrial);
    static bool IsChallengeDifficulty(const std::string& Difficulty);
    // The GP the rank (1-based) earns on the board; 0 for a rank or difficulty without a reward.
    static int GetReward(const std::string& Difficulty, bool Weekly, int rank);

    // 0 Normal, 1 Hard, 2 Nightmare, 3 the challenge; other values do nothing.
    void Setup(int index);
    void SetupNormal(bool TimeTrial);
    void SetupHard(bool TimeTrial);
    void SetupNightmare(bool TimeTrial);
    void SetupChallenge();
    void OnTimeTrialToggle(bool isTimeTrial);
    void OnFriendsToggle();
    void Retry();
    // Guarded against double clicks; by the stored difficulty.
    void ShowLeaderboard(bool isTimeTrial);
    // Guarded against double clicks; pops MainMenu's top page.
    void Pop();
    void Setup(const std::string& Difficulty, bool TimeTrial);
    void FindMeOnLeaderboard();
    void ShowLeaderboardAroundPlayer() override;
    void ShowDaily();
    void ShowWeekly();
    void ShowChallenge();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool PassesDoubleClickGuard();
    void ShowLoading();
    void PrepareRequest();
    void ClearTabHighlights();
    void DeactivateRows();
    void Request(bool weekly, bool focusPlayer);
    void HandleLeaderboardResponse(const Response& response);
    void HandleFindMeLeaderboardResponse(const Response& response);
    void HandleAnswer(const Response& response, bool focusPlayer);
    void ShowRequestError(const std::string& message);
    void ListenToTimeTrialToggle();

    void ShowList(bool weekly);
    void FadeInDaily();
    void FadeInWeekly();
    void FadeIn(const engine::Handle<engine::Animator>& shown,
                const engine::Handle<engine::Animator>& hidden);
    void ShowTabs(bool shown);
    void ResetContent(engine::ScrollRect* view, bool resize);
    static void ClearContent(engine::ScrollRect* view);
    void ShowNoResults(bool shown);
    void SetupSubtitle(bool Weekly);
    void RestartBuild(bool weekly);
    engine::Routine BuildUI(std::vector<LeaderboardRow> entries, std::optional<engine::DateTime> NextReset,
                            bool Weekly);
    void BuildRow(const LeaderboardRow& row, int index, bool weekly);
    void OnShowLoadout(const std::string& PlayFabId, const std::string& PlayerName, bool Weekly);
    void HandleLoadoutResponse(const Response& response);
};

}  // namespace QuarnSoftware::Dunmarch::UI
