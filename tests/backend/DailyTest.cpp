#include "BackendFixture.h"

#include "backend/UtcTime.h"

namespace backend::test {
namespace {

class DailyTest : public BackendFixture {
protected:
    void CompleteAll(const Player& player) {
        Result(player, "StartGame", {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}});
        UploadMatch(player, {{"EnemiesKilled", 10}, {"BossesKilled", 1}, {"TotalScore", 500}}, "all-1");
        Result(player, "StartGame", {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}});
        UploadMatch(player, {{"EnemiesKilled", 1}}, "all-2");
    }
};

TEST_F(DailyTest, LoginRewardPaysOncePerDayAndFollowsTheStreak) {
    Player player = Login();
    struct Case {
        int dayOffset;
        bool rewarded;
        std::int64_t reward;
        std::int64_t streak;
    };
    // Rewards 10, 20, 30 for streak days 1, 2, 3+; a missed day starts over.
    const Case cases[] = {{0, true, 10, 1}, {0, false, 0, 1}, {1, true, 20, 2}, {2, true, 30, 3},
                          {3, true, 30, 4}, {5, true, 10, 1}, {5, false, 0, 1}};
    std::int64_t expectedGold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOffset);
        SetNow(StartMs() + c.dayOffset * UtcTime::MS_PER_DAY);
        json check = Result(player, "DailyRewardCheck");
        EXPECT_EQ(check["IsRewardedLogin"], c.rewarded);
        EXPECT_EQ(check["HasLoggedInToday"], !c.rewarded);
        EXPECT_EQ(check["Reward"], c.reward);
        EXPECT_EQ(check["Streak"], c.streak);
        EXPECT_EQ(check["FreeVideoAllowance"], 0);
        expectedGold += c.reward;
        EXPECT_EQ(Balance(player, "GP"), expectedGold);
    }
}

TEST_F(DailyTest, AssignmentsAreDrawnPerDayAndCollectedOnce) {
    Player player = Login();
    json today = Result(player, "GetDailyAssignments");
    EXPECT_EQ(today["ResetTime"], "2024-05-14T00:00:00Z");
    ASSERT_EQ(today["Assignments"].size(), 2u);
    EXPECT_EQ(Result(player, "GetDailyAssignments"), today);
    for (const char* key : {"Name", "Description", "Amount", "IsKilling", "DataName", "RewardAmount",
                            "RewardType", "Progress", "IsCollected", "WasCollectedForDouble"}) {
        EXPECT_TRUE(today["Assignments"][0].contains(key)) << key;
    }
    std::string first = today["Assignments"][0]["DataName"];
    EXPECT_EQ(Refusal(player, "CollectAssignmentReward", {{"dataName", first}, {"watchedAd", false}}),
              "Assignment is not complete");
    CompleteAll(player);
    json collected = Result(player, "CollectAssignmentReward", {{"dataName", first}, {"watchedAd", false}});
    EXPECT_EQ(collected["Success"], true);
    EXPECT_EQ(collected["DataName"], first);
    EXPECT_EQ(collected["NewCurrency"], Balance(player, "GP"));
    EXPECT_EQ(Refusal(player, "CollectAssignmentReward", {{"dataName", first}, {"watchedAd", false}}),
              "Assignment already collected");
    EXPECT_EQ(Refusal(player, "CollectAssignmentReward", {{"dataName", "Nope"}, {"watchedAd", false}}),
              "Unknown assignment: Nope");

    SetNow(UtcTime::FromCivil(2024, 5, 14, 8));
    json tomorrow = Result(player, "GetDailyAssignments");
    for (const json& assignment : tomorrow["Assignments"])
        EXPECT_EQ(assignment["Progress"], 0);
    EXPECT_EQ(tomorrow["ResetTime"], "2024-05-15T00:00:00Z");
}

TEST_F(DailyTest, RewardKindsAndTheVideoDouble) {
    WriteSeed("assignments.json", {{"AssignmentsPerDay", 2},
                                   {"Templates",
                                    {{{"DataName", "Gold"},
                                      {"Name", "Gold"},
                                      {"Description", "d"},
                                      {"Amount", 1},
                                      {"IsKilling", true},
                                      {"RewardAmount", 100},
                                      {"RewardType", "GP"},
                                      {"Statistic", "Matches"}},
                                     {{"DataName", "Xp"},
                                      {"Name", "Xp"},
                                      {"Description", "d"},
                                      {"Amount", 1},
                                      {"IsKilling", false},
                                      {"RewardAmount", 120},
                                      {"RewardType", "EXP"},
                                      {"Statistic", "Matches"}}}}});
    Player player = Login();
    Result(player, "StartGame", {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}});
    UploadMatch(player, json::object(), "one");
    EXPECT_EQ(Refusal(player, "CollectAssignmentReward", {{"dataName", "Gold"}, {"watchedAd", true}}),
              "No finished video for a doubled reward");
    Result(player, "LogAdStarted", {{"placementId", "rewardedVideo"}, {"adType", "ASSIGNMENT_COLLECTION"}});
    Result(player, "LogAdCompleted", {{"placementId", "rewardedVideo"}, {"success", true}});
    EXPECT_EQ(
        Result(player, "CollectAssignmentReward", {{"dataName", "Gold"}, {"watchedAd", true}})["NewCurrency"],
        1200);
    json xp = Result(player, "CollectAssignmentReward", {{"dataName", "Xp"}, {"watchedAd", false}});
    // 120 experience: level 1 -> 2, which the ladder gives Health for.
    EXPECT_EQ(xp["LevelUpRewards"], (json::array({{{"Type", "Unlock"}, {"Amount", 0}, {"Level", 2}}})));
    EXPECT_EQ(xp["NewCurrency"], 1200);
    json assignments = Result(player, "GetDailyAssignments")["Assignments"];
    for (const json& assignment : assignments) {
        EXPECT_EQ(assignment["IsCollected"], true);
        EXPECT_EQ(assignment["WasCollectedForDouble"], assignment["DataName"] == "Gold");
    }
}

TEST_F(DailyTest, RefreshCosts75AndDrawsNewAssignments) {
    Player player = Login();
    json before = Result(player, "GetDailyAssignments");
    SetBalance(player, "GP", 74);
    EXPECT_EQ(Refusal(player, "RefreshAssignments"), "Not enough GP");
    EXPECT_EQ(Result(player, "GetDailyAssignments"), before);
    SetBalance(player, "GP", 75);
    json after = Result(player, "RefreshAssignments");
    EXPECT_EQ(after["Currency"], 0);
    ASSERT_EQ(after["Assignments"].size(), 2u);
    for (const json& fresh : after["Assignments"]) {
        for (const json& old : before["Assignments"])
            EXPECT_NE(fresh["DataName"], old["DataName"]);
    }
}

TEST_F(DailyTest, WithoutTemplatesAssignmentsAnswerAScriptError) {
    WriteSeed("assignments.json", {{"Templates", json::array()}});
    Player player = Login();
    EXPECT_EQ(Refusal(player, "GetDailyAssignments"), "No assignments are configured");
    EXPECT_EQ(Refusal(player, "RefreshAssignments"), "No assignments are configured");
    EXPECT_EQ(Balance(player, "GP"), 1000);
}

}  // namespace
}  // namespace backend::test
