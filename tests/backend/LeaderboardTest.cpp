#include "BackendFixture.h"

#include "backend/UtcTime.h"

namespace backend::test {
namespace {

class LeaderboardTest : public BackendFixture {
protected:
    // Plays one Normal endless match scoring `score`.
    void Score(const Player& player, std::int64_t score) {
        Result(player, "StartGame", {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}});
        UploadMatch(player, {{"TotalScore", score}}, "match-" + std::to_string(++m_Matches));
    }
    json Board(const Player& reader, const char* operation, const json& extra) {
        json body = {{"StatisticName", "Daily_Normal_Classic"},
                     {"MaxResultsCount", 10},
                     {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowStatistics", true}}}};
        body.update(extra);
        return Data(operation, body, reader.ticket);
    }
    static std::vector<std::int64_t> Values(const json& board) {
        std::vector<std::int64_t> values;
        for (const json& entry : board["Leaderboard"])
            values.push_back(entry["StatValue"]);
        return values;
    }
    int m_Matches = 0;
};

TEST_F(LeaderboardTest, RanksByBestScoreThenByWhoReachedItFirst) {
    Player a = Login("a"), b = Login("b"), c = Login("c");
    Data("UpdateUserTitleDisplayName", {{"DisplayName", "Alpha"}}, a.ticket);
    Score(a, 500);
    AdvanceSeconds(1);
    Score(b, 800);
    AdvanceSeconds(1);
    Score(c, 500);
    AdvanceSeconds(1);
    Score(b, 300);  // a lower score does not replace the best one
    json board = Board(a, "GetLeaderboard", {{"StartPosition", 0}});
    EXPECT_EQ(Values(board), (std::vector<std::int64_t>{800, 500, 500}));
    EXPECT_EQ(board["Leaderboard"][0]["PlayFabId"], b.id);
    EXPECT_EQ(board["Leaderboard"][1]["PlayFabId"], a.id);
    EXPECT_EQ(board["Leaderboard"][1]["Position"], 1);
    EXPECT_EQ(board["Leaderboard"][1]["Profile"]["DisplayName"], "Alpha");
    EXPECT_EQ(board["Leaderboard"][1]["Profile"]["Statistics"][0], (json{{"Name", "Level"}, {"Value", 1}}));
    EXPECT_EQ(board["NextReset"], "2024-05-14T00:00:00Z");
    EXPECT_EQ(Board(a, "GetLeaderboard", {{"StatisticName", "Weekly_Normal_Classic"}})["NextReset"],
              "2024-05-20T00:00:00Z");
}

TEST_F(LeaderboardTest, AroundPlayerCentresTheWindowOnThePlayer) {
    std::vector<Player> players;
    for (int i = 0; i < 30; ++i) {
        players.push_back(Login("p" + std::to_string(i)));
        Score(players.back(), 1000 - i * 10);  // player i is at position i
    }
    struct Case {
        int player;
        std::int64_t firstPosition;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {15, 10}, {29, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        json board =
            Board(players[static_cast<std::size_t>(c.player)], "GetLeaderboardAroundPlayer", json::object());
        ASSERT_EQ(board["Leaderboard"].size(), 10u);
        EXPECT_EQ(board["Leaderboard"][0]["Position"], c.firstPosition);
        bool containsPlayer = false;
        for (const json& entry : board["Leaderboard"])
            containsPlayer |= entry["PlayFabId"] == players[c.player].id;
        EXPECT_TRUE(containsPlayer);
    }
    Player newcomer = Login("newcomer");
    json board = Board(newcomer, "GetLeaderboardAroundPlayer", json::object());
    ASSERT_EQ(board["Leaderboard"].size(), 10u);
    EXPECT_EQ(board["Leaderboard"].back()["PlayFabId"], newcomer.id);
    EXPECT_EQ(board["Leaderboard"].back()["Position"], 30);
    EXPECT_EQ(board["Leaderboard"].back()["StatValue"], 0);
}

TEST_F(LeaderboardTest, AroundPlayerPositionsMatchTheTopListWithTiesAndImprovements) {
    std::vector<Player> players;
    const std::int64_t scores[] = {500, 500, 900, 500, 256, 255, 0, 500};
    for (std::int64_t score : scores) {
        players.push_back(Login("tie-" + std::to_string(players.size())));
        Score(players.back(), score);
        AdvanceSeconds(1);
    }
    Score(players[1], 700);  // leaves the tie for a higher bucket
    Score(players[6], 256);  // joins a tie at a bucket edge
    json top = Board(players[0], "GetLeaderboard", {{"StartPosition", 0}, {"MaxResultsCount", 100}});
    ASSERT_EQ(top["Leaderboard"].size(), players.size());
    for (const json& expected : top["Leaderboard"]) {
        SCOPED_TRACE(expected["Position"].get<int>());
        Player reader{expected["PlayFabId"], ""};
        for (const Player& player : players) {
            if (player.id == reader.id)
                reader = player;
        }
        json around = Board(reader, "GetLeaderboardAroundPlayer", {{"MaxResultsCount", 3}});
        bool found = false;
        for (const json& entry : around["Leaderboard"]) {
            if (entry["PlayFabId"] != reader.id)
                continue;
            found = true;
            EXPECT_EQ(entry["Position"], expected["Position"]);
            EXPECT_EQ(entry["StatValue"], expected["StatValue"]);
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(around["Leaderboard"].size(), 3u);
    }
}

TEST_F(LeaderboardTest, DailyResetEmptiesTheBoardAndPaysTheTopRanksOnce) {
    Player a = Login("a"), b = Login("b"), c = Login("c"), d = Login("d");
    Score(a, 300);
    Score(b, 200);
    Score(c, 100);
    Score(d, 50);
    SetNow(UtcTime::FromCivil(2024, 5, 14, 0, 0, 1));  // the next UTC day
    EXPECT_TRUE(Board(a, "GetLeaderboard", {{"StartPosition", 0}})["Leaderboard"].empty());
    // Normal daily: 25, 20, 15 GP for ranks 1 to 3; rank 4 earns nothing.
    struct Case {
        Player player;
        std::int64_t reward;
    };
    for (const Case& c : {Case{a, 25}, Case{b, 20}, Case{c, 15}, Case{d, 0}}) {
        SCOPED_TRACE(c.reward);
        json data =
            Data("GetUserReadOnlyData", {{"Keys", {"LeaderboardRewardAmount"}}}, c.player.ticket)["Data"];
        EXPECT_EQ(data.contains("LeaderboardRewardAmount")
                      ? data["LeaderboardRewardAmount"]["Value"].get<std::string>()
                      : "0",
                  std::to_string(c.reward));
        EXPECT_EQ(Balance(c.player, "GP"), 1000 + c.reward);
    }
    // The weekly board keeps the scores until Monday.
    EXPECT_EQ(Values(Board(a, "GetLeaderboard", {{"StatisticName", "Weekly_Normal_Classic"}})),
              (std::vector<std::int64_t>{300, 200, 100, 50}));

    // A restarted server checks again and finds the period settled.
    m_Direct.reset();
    m_Server.reset();
    StartServer();
    EXPECT_EQ(Balance(a, "GP"), 1025);

    EXPECT_EQ(Result(a, "ClearGameInfo")["Success"], true);
    AdvanceSeconds(3600);
    json cleared = Data("GetUserReadOnlyData", {{"Keys", {"LeaderboardRewardAmount"}}}, a.ticket)["Data"];
    EXPECT_EQ(cleared["LeaderboardRewardAmount"]["Value"], "0");
    EXPECT_EQ(Balance(a, "GP"), 1025);
}

TEST_F(LeaderboardTest, RefusesUnknownBoardsAndBadCounts) {
    Player a = Login();
    EXPECT_EQ(Call("GetLeaderboard", {{"StatisticName", "TotalScore"}}, a.ticket).body["error"],
              "StatisticNotFound");
    EXPECT_EQ(
        Call("GetLeaderboard", {{"StatisticName", "Daily_Normal_Classic"}, {"MaxResultsCount", 0}}, a.ticket)
            .body["error"],
        "InvalidParams");
    EXPECT_TRUE(
        Data("GetFriendLeaderboard", {{"StatisticName", "Daily_Normal_Classic"}}, a.ticket)["Leaderboard"]
            .empty());
}

TEST_F(LeaderboardTest, LoadoutIsTheOneOfTheBoardScore) {
    Player a = Login();
    GainExperience(a, 225);  // level 3: Health open
    Result(a, "PurchasePowerupBoost", {{"powerup", "Health"}});
    Result(a, "StartGame",
           {{"difficulty", 0},
            {"isTimeTrial", 1},
            {"level", "Grapevine"},
            {"powerups", {{{"IsBoosted", true}, {"Name", "Health"}}}}});
    UploadMatch(a, {{"TotalScore", 10}}, "trial");
    Player reader = Login("reader");
    json loadout =
        Result(reader, "GetPlayerLoadout",
               {{"playerId", a.id}, {"difficulty", "Normal"}, {"isWeekly", true}, {"isTimeTrial", true}});
    EXPECT_EQ(loadout["success"], true);
    EXPECT_EQ(loadout["Gun"], "Glock");
    EXPECT_EQ(loadout["Skin"], "Standard");
    EXPECT_EQ(loadout["PowerupInfo"], (json::array({{{"IsBoosted", true}, {"Name", "Health"}}})));
    EXPECT_EQ(Refusal(reader, "GetPlayerLoadout",
                      {{"playerId", "0000000000000000"},
                       {"difficulty", "Normal"},
                       {"isWeekly", true},
                       {"isTimeTrial", true}}),
              "Unknown player");
    EXPECT_EQ(
        Refusal(reader, "GetPlayerLoadout",
                {{"playerId", a.id}, {"difficulty", "Easy"}, {"isWeekly", true}, {"isTimeTrial", true}}),
        "Unknown difficulty: Easy");
}

}  // namespace
}  // namespace backend::test
