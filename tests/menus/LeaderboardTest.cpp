/*
 * Checks the leaderboard page from its requests to its finished rows, with the tests playing the
 * server. Setup asks for the daily list and its answer, good or bad, leads to the weekly request,
 * so answers have to be given in that order. Rows are then created over time, and a test runs the
 * world before it counts more than the first one. Board names and rewards come from static
 * functions and are tested without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/World.h"
#include "menus/Leaderboard.h"
#include "menus/LeaderboardEntry.h"
#include "online/AuthenticationContext.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::Leaderboard;

// Positions count from zero while displayed ranks count from one, so Row(0, 5, "Ann") is rank 1
// with the generated id P0. The level travels as a statistic called Level inside the profile.
json Row(int position, int score, const std::string& name, int level = 1, const std::string& id = "") {
    return {{"PlayFabId", id.empty() ? "P" + std::to_string(position) : id},
            {"DisplayName", name},
            {"Position", position},
            {"StatValue", score},
            {"Profile", {{"DisplayName", name}, {"Statistics", {{{"Name", "Level"}, {"Value", level}}}}}}};
}

json Board(json rows) {
    return {{"Leaderboard", std::move(rows)}, {"NextReset", "2026-12-27T00:00:00Z"}, {"Version", 3}};
}

// The page from its template, as the end-of-match screen places it (no main menu) unless a menu is
// given.
class LeaderboardTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The page compares row ids with this player id to find the local player's row.
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    }

    Leaderboard& Place(UI::MainMenu2* mainMenu = nullptr) {
        engine::GameObject* object =
            world.Instantiate(world.Assets().LoadTemplate("Templates/Menus/Leaderboard"),
                              mainMenu ? &mainMenu->GetTransform() : &canvasObject.GetTransform(),
                              [mainMenu](engine::GameObject& root) {
                                  // The menu is assigned in the callback given to Instantiate, so
                                  // it is in place before the page runs its first frame below.
                                  if (mainMenu)
                                      root.GetComponent<Leaderboard>()->MainMenu = mainMenu;
                              });
        // A fatal assertion cannot be used in a function that returns a reference, so a missing
        // template ends the test with an exception.
        if (!object)
            throw std::runtime_error("the leaderboard template did not load");
        page = object->GetComponent<Leaderboard>();
        Frames(1);
        return *page;
    }

    // Rows under a list's content that are shown, in sibling order.
    std::vector<UI::LeaderboardEntry*> Rows(bool weekly) const {
        std::vector<UI::LeaderboardEntry*> rows;
        engine::ScrollRect& view = *(weekly ? page->WeeklyScrollView : page->DailyScrollView);
        for (engine::Transform* child : view.Content->GetTransform().Children()) {
            auto* row = child->GetGameObject().GetComponent<UI::LeaderboardEntry>();
            // The row's own active flag decides, so an empty result means the rows themselves are
            // gone or switched off, not just that their list is hidden.
            if (row && child->GetGameObject().ActiveSelf())
                rows.push_back(row);
        }
        return rows;
    }

    // At one row per 0.16 s or less, two seconds covers about a dozen rows; a longer board would
    // need more time.
    void BuildAll() { RunFor(2.0f); }
    bool NoResultsShown() const { return page->NoResultsFoundText->GetGameObject().ActiveSelf(); }

    Leaderboard* page = nullptr;
};

TEST(LeaderboardNamesTest, NamesEveryBoard) {
    struct Case {
        const char* difficulty;
        bool weekly;
        bool timeTrial;
        const char* name;
    };
    // A regular board joins period, difficulty and mode. A challenge board uses its own name
    // unchanged, whatever the other two arguments say.
    const Case cases[] = {{"Hard", true, true, "Weekly_Hard_TimeTrial"},
                          {"Normal", false, false, "Daily_Normal_Classic"},
                          {"Nightmare", false, true, "Daily_Nightmare_TimeTrial"},
                          {"Challenge1Score", true, true, "Challenge1Score"},
                          {"Challenge1Score", false, false, "Challenge1Score"},
                          {"Challenge2Score", false, true, "Challenge2Score"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Leaderboard::GetLeaderboardName(c.difficulty, c.weekly, c.timeTrial), c.name);
    }
}

TEST(LeaderboardRewardsTest, RanksEarnTheirBoardsGp) {
    struct Case {
        const char* difficulty;
        bool weekly;
        int rank;
        int gp;
    };
    // Ranks start at 1, so 0 earns nothing. The table also holds the edges of the paid ranks: on
    // the weekly Hard board rank 10 still earns 25 and rank 11 nothing, and an unknown difficulty
    // earns nothing instead of failing.
    const Case cases[] = {{"Hard", false, 1, 50},
                          {"Hard", false, 4, 0},
                          {"Nightmare", true, 6, 100},
                          {"Normal", true, 5, 25},
                          {"Normal", false, 3, 15},
                          {"Hard", true, 10, 25},
                          {"Nightmare", false, 2, 50},
                          {"Challenge1Score", false, 1, 500},
                          {"Challenge1Score", true, 4, 200},
                          {"Hard", true, 11, 0},
                          {"Normal", true, 0, 0},
                          {"Unknown", true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.difficulty) + " rank " + std::to_string(c.rank));
        EXPECT_EQ(Leaderboard::GetReward(c.difficulty, c.weekly, c.rank), c.gp);
    }
    // Rank 42 lies beyond the paid ranks of all eight combinations tried here.
    for (const char* difficulty : {"Normal", "Hard", "Nightmare", "Challenge1Score"}) {
        for (bool weekly : {false, true})
            EXPECT_EQ(Leaderboard::GetReward(difficulty, weekly, 42), 0) << difficulty;
    }
}

TEST_F(LeaderboardTest, TopListShowsRanksScoresLevelsAndRewards) {
    Place().Setup("Hard", false);
    ASSERT_EQ(Last().operation, "GetLeaderboard");
    EXPECT_EQ(Last().body["StatisticName"], "Daily_Hard_Classic");
    // The rows arrive as positions 3, 0, 2, 1, so the page has to sort them before it numbers
    // them.
    Succeed(Board(
        json::array({Row(3, 10, "Dee"), Row(0, 12345, "Ann", 12), Row(2, 20, "Cy"), Row(1, 900, "Bo")})));
    // The daily answer leads to the weekly request at once.
    EXPECT_EQ(Last().body["StatisticName"], "Weekly_Hard_Classic");
    BuildAll();
    std::vector<UI::LeaderboardEntry*> rows = Rows(false);
    ASSERT_EQ(rows.size(), 4u);
    // Daily Hard pays the first three ranks, and the fourth row shows a zero instead of an empty
    // text.
    const char* rewards[] = {"50", "30", "20", "0"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->RankText->GetText(), std::to_string(i + 1));
        EXPECT_EQ(rows[i]->RewardText->GetText(), rewards[i]);
        EXPECT_FALSE(rows[i]->Weekly);
    }
    EXPECT_EQ(rows[0]->ScoreAndNameText->GetText(), "12,345 - Ann");
    EXPECT_EQ(rows[0]->PlayerLevelIconDisplayer->Text->GetText(), "12");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Reward Text: 50"));
}

TEST_F(LeaderboardTest, RowsAppearOnePerCreationDelay) {
    Place().Setup("Normal", true);
    Succeed(Board(json::array({Row(0, 5, "Ann"), Row(1, 4, "Bo"), Row(2, 3, "Cy")})));
    // The first row is created while the answer is handled, before any frame runs. Each 0.16 s
    // after that is long enough for one more row and too short for two.
    EXPECT_EQ(Rows(false).size(), 1u);
    RunFor(0.16f);
    EXPECT_EQ(Rows(false).size(), 2u);
    RunFor(0.16f);
    EXPECT_EQ(Rows(false).size(), 3u);
}

TEST_F(LeaderboardTest, AroundThePlayerAfterAMatch) {
    // Setup is not called in this test, so the board name must come from the difficulty and mode
    // of the match just played.
    Game().Difficulty = Model::Difficulty::Nightmare;
    Game().IsTimeTrial = false;
    // The end-of-match screen reaches the page through its role.
    QuarnSoftware::UI::Utility::Page& placed = Place();
    // The role is not a base of Page, so the cast goes sideways through the object's real type and
    // gives null if the page does not implement it.
    auto* role = dynamic_cast<UI::AroundPlayerLeaderboard*>(&placed);
    ASSERT_NE(role, nullptr);
    role->ShowLeaderboardAroundPlayer();
    ASSERT_EQ(Last().operation, "GetLeaderboardAroundPlayer");
    EXPECT_EQ(Last().body["StatisticName"], "Daily_Nightmare_Classic");
    // Position 41 becomes rank 42. The row is sent first but belongs second, after position 40, so
    // it is found at index 1 below.
    Succeed(Board(json::array({Row(41, 100, "Me", 3, PLAYER_ID), Row(40, 120, "Other")})));
    EXPECT_EQ(Last().operation, "GetLeaderboardAroundPlayer");
    EXPECT_EQ(Last().body["StatisticName"], "Weekly_Nightmare_Classic");
    Succeed(Board(json::array({Row(41, 100, "Me", 3, PLAYER_ID)})));
    BuildAll();
    std::vector<UI::LeaderboardEntry*> rows = Rows(false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->RankText->GetText(), "42");
    EXPECT_EQ(rows[1]->RewardText->GetText(), "0");
    EXPECT_EQ(rows[1]->BackgroundImage->GetColor(), engine::Color(Utility::Constants::QUARN_COLOR));
    EXPECT_EQ(rows[0]->BackgroundImage->GetColor(), UI::LeaderboardEntry::NOT_LOCAL_PLAYER_COLOR);
    page->ShowWeekly();
    // Weekly rows are created with the same delay once their list is shown, so time has to pass
    // again.
    BuildAll();
    ASSERT_EQ(Rows(true).size(), 1u);
    EXPECT_EQ(Rows(true)[0]->RewardText->GetText(), "0");
    EXPECT_TRUE(Rows(false).empty());
}

TEST_F(LeaderboardTest, ChallengeBoardHasOneListAndHidesTheTabs) {
    Place().SetupChallenge();
    EXPECT_EQ(Last().body["StatisticName"], "Challenge1Score");
    EXPECT_FALSE(page->TimeTrialToggle->GetGameObject().ActiveSelf());
    // Counted before the answer, so an unchanged count afterwards proves that no weekly request
    // followed.
    const std::size_t sent = Sent();
    Succeed(Board(json::array({Row(0, 7, "Ann")})));
    EXPECT_EQ(Sent(), sent);
    EXPECT_FALSE(page->DailyButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(page->WeeklyButton->GetGameObject().ActiveSelf());
    ASSERT_EQ(Rows(false).size(), 1u);
    EXPECT_EQ(Rows(false)[0]->RewardText->GetText(), "500");
}

TEST_F(LeaderboardTest, NoResultsTextFollowsTheShownList) {
    Place().Setup("Normal", false);
    // An explicit empty array is needed, because a default json value would be null and not a list
    // without rows.
    Succeed(Board(json::array()));
    Succeed(Board(json::array({Row(0, 5, "Ann")})));
    BuildAll();
    EXPECT_TRUE(NoResultsShown());
    page->ShowWeekly();
    // Checked before any weekly row is built: the text follows the received data of the shown
    // list, not the rows on screen.
    EXPECT_FALSE(NoResultsShown());
    BuildAll();
    EXPECT_EQ(Rows(true).size(), 1u);
    page->ShowDaily();
    EXPECT_TRUE(NoResultsShown());
}

TEST_F(LeaderboardTest, FailedDailyListShowsTheErrorAndStillAsksForTheWeekly) {
    Place().Setup("Hard", true);
    // The daily failure does not end the loading. The weekly request still goes out, and its
    // success then hides the error.
    Fail("Statistic not found");
    EXPECT_TRUE(page->ErrorObject->ActiveSelf());
    EXPECT_EQ(TextOf("Error Text"), "There was an error fetching the leaderboard: Statistic not found");
    EXPECT_EQ(Last().body["StatisticName"], "Weekly_Hard_TimeTrial");
    Succeed(Board(json::array({Row(0, 5, "Ann")})));
    EXPECT_FALSE(page->ErrorObject->ActiveSelf());
}

TEST_F(LeaderboardTest, TimeTrialToggleReloadsInTheOtherMode) {
    Place().Setup("Hard", true);
    Succeed(Board(json::array()));
    Succeed(Board(json::array()));
    // Both lists have been answered, so nothing is pending when the switch changes from on to off.
    // The reload begins with the daily list again.
    page->TimeTrialToggle->SetIsOn(false);
    EXPECT_FALSE(page->TimeTrial);
    EXPECT_EQ(Last().body["StatisticName"], "Daily_Hard_Classic");
}

TEST_F(LeaderboardTest, NewSetupReturnsTheRowsToThePool) {
    Place().Setup("Normal", true);
    Succeed(Board(json::array({Row(0, 5, "Ann"), Row(1, 4, "Bo")})));
    BuildAll();
    engine::ObjectPool* pool = engine::ObjectPool::Find(world, "Leaderboard Entry Pool");
    ASSERT_NE(pool, nullptr);
    // Taken while both rows are in use. Retry returns them at once, and since its request is not
    // answered here, no new row draws from the pool before the count is compared.
    const int free = pool->FreeCount();
    page->Retry();
    EXPECT_TRUE(Rows(false).empty());
    EXPECT_EQ(pool->FreeCount(), free + 2);
}

TEST_F(LeaderboardTest, RowOpensItsLoadoutWithoutAMainMenu) {
    Place().Setup("Hard", false);
    Succeed(Board(json::array({Row(0, 5, "Ann", 1, "ANN")})));
    // One row exists as soon as the daily answer arrives, so no time has to pass. The request it
    // sends must name the board the row belongs to, here daily Hard in classic mode.
    Rows(false)[0]->GetDetails();
    ASSERT_EQ(Last().body["FunctionName"], "GetPlayerLoadout");
    EXPECT_EQ(
        Last().body["FunctionParameter"],
        json({{"playerId", "ANN"}, {"difficulty", "Hard"}, {"isWeekly", false}, {"isTimeTrial", false}}));
    EXPECT_EQ(TextOf("Loadout Title"), "Ann - Loadout");
    // The answer itself reports success, but its gun is not on any holder, so filling the panel
    // fails and the message concerns reading the data.
    Succeed({{"FunctionResult", {{"success", true}, {"Gun", "NoSuchGun"}}}});
    EXPECT_EQ(TextOf("Loadout Error Text"), "Error fetching loadout: Error reading loadout data.");
}

TEST_F(LeaderboardTest, MainMenuShowsOneLoadingPageForBothLists) {
    StartMenu();
    // Counted before the page is placed, so the one extra page during loading is the loading page.
    // It stays between the two answers and goes after the second, even when that one is a failure.
    const std::size_t pages = Menu().PageStack.size();
    Leaderboard& leaderboard = Place(&Menu());
    leaderboard.Setup("Normal", true);
    EXPECT_EQ(Menu().PageStack.size(), pages + 1);
    Succeed(Board(json::array()));
    EXPECT_EQ(Menu().PageStack.size(), pages + 1);
    Fail("offline");
    EXPECT_EQ(Menu().PageStack.size(), pages);
}

TEST_F(LeaderboardTest, TwoBackTapsWithinTheDelayPopOnePage) {
    StartMenu();
    Leaderboard& leaderboard = Place(&Menu());
    Menu().PushPage(leaderboard);
    Menu().PushPage(Find<UI::MainMenu2::Page>("Leaderboard Details Page"));
    const std::size_t pages = Menu().PageStack.size();
    leaderboard.Pop();
    // Two frames are shorter than the delay between taps, so the second Pop is ignored. After a
    // further 0.2 s the delay is over and the third Pop takes the next page, two in all for three
    // taps.
    Frames(2);
    leaderboard.Pop();
    EXPECT_EQ(Menu().PageStack.size(), pages - 1);
    RunFor(0.2f);
    leaderboard.Pop();
    EXPECT_EQ(Menu().PageStack.size(), pages - 2);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
