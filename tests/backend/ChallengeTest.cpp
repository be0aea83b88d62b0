#include "BackendFixture.h"

#include "backend/UtcTime.h"

namespace backend::test {
namespace {

class ChallengeTest : public BackendFixture {};

TEST_F(ChallengeTest, ActiveChallengeIsTheWeeksRecipeWithItsResetTime) {
    Player player = Login();
    json first = Result(player, "GetActiveChallenge");
    EXPECT_EQ(first["ResetTime"], "2024-05-20T00:00:00Z");
    EXPECT_EQ(first["Difficulty"], 3);
    EXPECT_TRUE(first.contains("Name") && first.contains("Description") && first.contains("Level"));
    SetNow(UtcTime::FromCivil(2024, 5, 20, 0, 0, 0));
    json next = Result(player, "GetActiveChallenge");
    EXPECT_NE(next["Name"], first["Name"]);
    EXPECT_EQ(next["ResetTime"], "2024-05-27T00:00:00Z");
    SetNow(UtcTime::FromCivil(2024, 5, 27, 12, 0, 0));
    EXPECT_EQ(Result(player, "GetActiveChallenge")["Name"], first["Name"]);
}

TEST_F(ChallengeTest, WithoutChallengesTheAnswerIsAScriptError) {
    WriteSeed("challenges.json", {{"Challenges", json::array()}});
    Player player = Login();
    EXPECT_EQ(Refusal(player, "GetActiveChallenge"), "No active challenge");
}

TEST_F(ChallengeTest, PlayingNeedsLevelTenAndATokenWhichTheStartTakes) {
    Player player = Login();
    EXPECT_EQ(Refusal(player, "CheckCanPlayChallenge"), "The challenge unlocks at level 10");
    GainExperience(player, 2050);  // level 10
    json check = Result(player, "CheckCanPlayChallenge");
    EXPECT_EQ(check["Success"], true);
    EXPECT_EQ(check["CT"], 1);

    std::string level = Result(player, "GetActiveChallenge")["Level"];
    std::string other = level == "Grapevine" ? "Chicago" : "Grapevine";
    EXPECT_EQ(Refusal(player, "StartGame", {{"difficulty", 3}, {"isTimeTrial", 0}, {"level", other}}),
              "The challenge is not played on " + other);
    EXPECT_EQ(
        Result(player, "StartGame", {{"difficulty", 3}, {"isTimeTrial", 0}, {"level", level}})["Success"],
        true);
    EXPECT_EQ(Balance(player, "CT"), 0);
    EXPECT_EQ(Refusal(player, "CheckCanPlayChallenge"), "Not enough challenge tokens");
    EXPECT_EQ(Refusal(player, "StartGame", {{"difficulty", 3}, {"isTimeTrial", 0}, {"level", level}}),
              "Not enough challenge tokens");
}

TEST_F(ChallengeTest, ChallengeScoresGoToTheChallengeBoard) {
    Player player = Login();
    GainExperience(player, 2050);
    std::string level = Result(player, "GetActiveChallenge")["Level"];
    Result(player, "StartGame", {{"difficulty", 3}, {"isTimeTrial", 1}, {"level", level}});
    UploadMatch(player, {{"TotalScore", 777}}, "challenge-run");
    json board = Data("GetLeaderboard", {{"StatisticName", "Challenge1Score"}}, player.ticket);
    ASSERT_EQ(board["Leaderboard"].size(), 1u);
    EXPECT_EQ(board["Leaderboard"][0]["StatValue"], 777);
    EXPECT_EQ(board["NextReset"], "2024-05-20T00:00:00Z");
}

TEST_F(ChallengeTest, TokensCost150GpAndRechargeOverTime) {
    Player player = Login();
    GainExperience(player, 2050);
    SetBalance(player, "GP", 149);
    EXPECT_EQ(Refusal(player, "PurchaseChallengeToken"), "Not enough GP");
    SetBalance(player, "GP", 150);
    json bought = Result(player, "PurchaseChallengeToken");
    EXPECT_EQ(bought, (json{{"Success", true}, {"CT", 2}, {"GP", 0}}));

    // Two tokens below the cap of 3: one comes back per hour, none beyond the cap.
    json inventory = Data("GetUserInventory", json::object(), player.ticket);
    std::string recharge = inventory["VirtualCurrencyRechargeTimes"]["CT"]["RechargeTime"];
    AdvanceSeconds(3599);
    EXPECT_EQ(Balance(player, "CT"), 2);
    AdvanceSeconds(1);
    EXPECT_EQ(Balance(player, "CT"), 3);
    AdvanceSeconds(5 * 3600);
    EXPECT_EQ(Balance(player, "CT"), 3);
    EXPECT_EQ(recharge, "2024-05-13T11:00:00Z");
}

}  // namespace
}  // namespace backend::test
