#include "BackendFixture.h"

namespace backend::test {
namespace {

class MatchUploadTest : public BackendFixture {
protected:
    std::string StartMatch(const Player& player, int difficulty = 0, int timeTrial = 0,
                           const std::string& level = "Grapevine") {
        json result = Result(player, "StartGame",
                             {{"difficulty", difficulty},
                              {"isTimeTrial", timeTrial},
                              {"level", level},
                              {"powerups", json::array()}});
        return result.value("MatchId", "");
    }
    static std::int64_t StatOf(const json& answer, const std::string& name) {
        return answer["Stats"][0][name];
    }
};

TEST_F(MatchUploadTest, RepeatedMatchIdAnswersTheFirstAnswerAndCountsOnce) {
    Player player = Login();
    std::string matchId = StartMatch(player);
    json stats = {{"TotalScore", 1200}, {"Experience", 230}, {"ZombiesKilled", 30}, {"GlockExperience", 150}};
    json first = UploadMatch(player, stats, matchId);
    EXPECT_EQ(StatOf(first, "ZombiesKilled"), 30);
    EXPECT_EQ(StatOf(first, "Level"), 3);
    EXPECT_EQ(first["CurrencyAwarded"], 80);  // level 2 unlocks Health; level 3 pays 50 + 10 x 3

    json repeat = UploadMatch(player, stats, matchId);
    EXPECT_EQ(repeat, first);
    json later = UploadMatch(player, {{"ZombiesKilled", 1}}, "another-match");
    EXPECT_EQ(StatOf(later, "ZombiesKilled"), 31);
    EXPECT_EQ(StatOf(later, "Experience"), 230);
    EXPECT_EQ(Balance(player, "GP"), 1080);
}

TEST_F(MatchUploadTest, LevelIsComputedAtTheStairBoundaries) {
    struct Case {
        std::int64_t experience;
        int level;
    };
    // T(1) = 100, T(2) = 225, T(20) = 22500, then 4000 a level.
    const Case cases[] = {{0, 1},
                          {99, 1},
                          {100, 2},
                          {224, 2},
                          {225, 3},
                          {22499, 20},
                          {22500, 21},
                          {26499, 21},
                          {26500, 22},
                          {42500, 26},
                          {1'000'000'000, 500}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        Player player = Login("device-" + std::to_string(index++));
        json answer = GainExperience(player, c.experience);
        EXPECT_EQ(StatOf(answer, "Level"), c.level);
        EXPECT_EQ(answer["Rewards"].size(), static_cast<std::size_t>(c.level - 1));
    }
}

TEST_F(MatchUploadTest, LevelUpsEarnGpOrTheirLadderUnlockAndGunLevelsAreReported) {
    Player player = Login();
    StartMatch(player);
    json answer = UploadMatch(player, {{"Experience", 375}, {"GlockExperience", 1000}}, "m1");
    // Level 1 -> 4: level 2 unlocks Health, levels 3 and 4 pay 80 and 90 GP; Glock 1 -> 3.
    json expected = json::array({{{"Type", "Unlock"}, {"Amount", 0}, {"Level", 2}},
                                 {{"Type", "GP"}, {"Amount", 80}, {"Level", 3}},
                                 {{"Type", "GP"}, {"Amount", 90}, {"Level", 4}},
                                 {{"Type", "GunUnlock"}, {"Amount", 0}, {"Level", 2}},
                                 {{"Type", "GunUnlock"}, {"Amount", 0}, {"Level", 3}}});
    EXPECT_EQ(answer["Rewards"], expected);
    EXPECT_EQ(answer["CurrencyAwarded"], 170);
    EXPECT_EQ(StatOf(answer, "GlockExperience"), 1000);
}

TEST_F(MatchUploadTest, RefusesUnknownNamesBadValuesAndMissingIds) {
    Player player = Login();
    ExpectRefusals(player, "UpdateStats",
                   {
                       {"unknown statistic",
                        {{"matchId", "a"}, {"stats", {{"Cheats", 1}}}},
                        "Unknown statistic: Cheats"},
                       {"server-computed level",
                        {{"matchId", "a"}, {"stats", {{"Level", 9}}}},
                        "Unknown statistic: Level"},
                       {"leaderboard score",
                        {{"matchId", "a"}, {"stats", {{"WeeklyScore", 9}}}},
                        "Unknown statistic: WeeklyScore"},
                       {"negative",
                        {{"matchId", "a"}, {"stats", {{"Deaths", -1}}}},
                        "Statistic Deaths must be an integer from 0 to 1000000000"},
                       {"fraction",
                        {{"matchId", "a"}, {"stats", {{"Deaths", 1.5}}}},
                        "Statistic Deaths must be an integer from 0 to 1000000000"},
                       {"text value",
                        {{"matchId", "a"}, {"stats", {{"Deaths", "1"}}}},
                        "Statistic Deaths must be an integer from 0 to 1000000000"},
                       {"too large",
                        {{"matchId", "a"}, {"stats", {{"Deaths", 1'000'000'001}}}},
                        "Statistic Deaths must be an integer from 0 to 1000000000"},
                       {"no match id", {{"stats", {{"Deaths", 1}}}}, "\"matchId\" is required"},
                       {"match id with blanks",
                        {{"matchId", "a b"}, {"stats", {{"Deaths", 1}}}},
                        "matchId has invalid characters"},
                       {"stats not an object",
                        {{"matchId", "a"}, {"stats", json::array()}},
                        "\"stats\" must be an object"},
                   });
    // A refused upload leaves nothing behind: the same id is still free.
    EXPECT_EQ(StatOf(UploadMatch(player, {{"Deaths", 2}}, "a"), "Deaths"), 2);
}

TEST_F(MatchUploadTest, ScoresGoToTheBoardsOfTheStartedMatch) {
    Player player = Login();
    GainExperience(player, 750);  // level 6: Hard opens at 5
    StartMatch(player, 1, 1, "Grapevine");
    UploadMatch(player, {{"TotalScore", 900}}, "hard-trial");
    auto score = [&](const char* board) {
        json entries =
            Data("GetLeaderboard", {{"StatisticName", board}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
                 player.ticket)["Leaderboard"];
        return entries.empty() ? -1 : entries[0]["StatValue"].get<int>();
    };
    EXPECT_EQ(score("Daily_Hard_TimeTrial"), 900);
    EXPECT_EQ(score("Weekly_Hard_TimeTrial"), 900);
    EXPECT_EQ(score("Daily_Hard_Classic"), -1);
    // Without a started match the upload counts but scores nowhere.
    UploadMatch(player, {{"TotalScore", 5000}}, "no-start");
    EXPECT_EQ(score("Daily_Hard_TimeTrial"), 900);
}

TEST_F(MatchUploadTest, StartGameRefusesWhatThePlayerHasNotOpened) {
    Player player = Login();
    json none = json::array();
    ExpectRefusals(player, "StartGame",
                   {
                       {"hard at level 1",
                        {{"difficulty", 1}, {"isTimeTrial", 0}, {"level", "Grapevine"}, {"powerups", none}},
                        "Difficulty is locked: Hard"},
                       {"locked location",
                        {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Chicago"}, {"powerups", none}},
                        "Level is locked: Chicago"},
                       {"unknown location",
                        {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Atlantis"}, {"powerups", none}},
                        "Unknown level: Atlantis"},
                       {"difficulty out of range",
                        {{"difficulty", 7}, {"isTimeTrial", 0}, {"level", "Grapevine"}},
                        "\"difficulty\" must be between 0 and 3"},
                       {"locked powerup",
                        {{"difficulty", 0},
                         {"isTimeTrial", 0},
                         {"level", "Grapevine"},
                         {"powerups", {{{"IsBoosted", false}, {"Name", "Health"}}}}},
                        "Powerup is locked: Health"},
                       {"unknown powerup",
                        {{"difficulty", 0},
                         {"isTimeTrial", false},
                         {"level", "Grapevine"},
                         {"powerups", {{{"IsBoosted", false}, {"Name", "Jetpack"}}}}},
                        "Unknown powerup: Jetpack"},
                   });
}

TEST_F(MatchUploadTest, UploadsAdvanceTodaysAssignments) {
    Player player = Login();
    json before = Result(player, "GetDailyAssignments");
    StartMatch(player);
    UploadMatch(player, {{"EnemiesKilled", 4}, {"TotalScore", 200}, {"BossesKilled", 1}}, "m1");
    json after = Result(player, "GetDailyAssignments");
    ASSERT_EQ(after["Assignments"].size(), before["Assignments"].size());
    for (const json& assignment : after["Assignments"]) {
        SCOPED_TRACE(assignment["DataName"].get<std::string>());
        std::map<std::string, int> expected = {{"Kill10", 4}, {"Play2", 1}, {"Boss1", 1}, {"Score500", 200}};
        EXPECT_EQ(assignment["Progress"], expected.at(assignment["DataName"]));
    }
}

}  // namespace
}  // namespace backend::test
