/*
 * Checks how a match's statistics become an ordered list of name and value pairs, and how that
 * list is uploaded under a match id. BuildStatValues is tested on plain records, without a
 * request. The upload tests read the id and the round length back from the recorded requests.
 * Uploads of the same match have to carry the same id, whether they come from separate calls or
 * from retries.
 */
#include "online/StatsUpload.h"

#include <atomic>
#include <set>
#include <thread>

#include "online/AuthenticationContext.h"
#include "player/Player.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

class StatsUploadTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
    }

    Player& NewPlayer() { return world.CreateGameObject("Player").AddComponent<Player>(); }

    // Keeps the order of the list, because the tests also pin down where an entry stands.
    static std::vector<std::string> Names(const StatsUpload::StatValues& values) {
        std::vector<std::string> names;
        for (const auto& entry : values)
            names.push_back(entry.first);
        return names;
    }

    // Uses at(), so an index beyond the recorded requests throws instead of reading past the end.
    std::string SentMatchId(std::size_t index) {
        return transport->Requests().at(index).body["FunctionParameter"]["matchId"];
    }
};

TEST_F(StatsUploadTest, FixedEntriesThenOnlyTheNonZeroCounters) {
    PlayFabInterface::PlayerStats stats;
    stats.TotalScore = 5400;
    stats.ZombiesKilled = 31;
    stats.Experience = 820;
    stats.DamageDone = 900;
    stats.IncrementSpiderKills();
    // The level 6 fills both LevelsCompleted and HighestLevel, and the experience fills both
    // Experience and GlockExperience because the Glock is selected. EnemiesKilled is 31 although a
    // spider was also killed, so SpiderKills is not added to it.
    StatsUpload::StatValues values = StatsUpload::BuildStatValues(stats, 6, 1, 312);

    // The first twelve names are sent even when their value is 0, as DamageTaken is. ZombiesKilled
    // and SpiderKills follow only because they are above zero.
    std::vector<std::string> expectedNames = {
        "TotalScore",      "DamageTaken",  "Deaths",        "DamageDone",   "EnemiesKilled",
        "LevelsCompleted", "BossesKilled", "PowerupsUsed",  "HighestLevel", "Experience",
        "GlockExperience", "RoundLength",  "ZombiesKilled", "SpiderKills"};
    EXPECT_EQ(Names(values), expectedNames);
    StatsUpload::StatValues expected = {
        {"TotalScore", 5400},  {"DamageTaken", 0},       {"Deaths", 0},
        {"DamageDone", 900},   {"EnemiesKilled", 31},    {"LevelsCompleted", 6},
        {"BossesKilled", 1},   {"PowerupsUsed", 0},      {"HighestLevel", 6},
        {"Experience", 820},   {"GlockExperience", 820}, {"RoundLength", 312},
        {"ZombiesKilled", 31}, {"SpiderKills", 1}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "adding key: SpiderKills value: 1"));
}

TEST_F(StatsUploadTest, OnlySpiderKillsGivesTwelvePlusOne) {
    PlayFabInterface::PlayerStats stats;
    stats.IncrementSpiderKills();
    StatsUpload::StatValues values = StatsUpload::BuildStatValues(stats, 0, 0, 0);
    // Twelve fixed entries plus the one counter. With all arguments at 0 this also shows that zero
    // values do not shorten the fixed part.
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values.back(), (std::pair<std::string, int>{"SpiderKills", 1}));
}

TEST_F(StatsUploadTest, EquippedGunGetsTheMatchExperience) {
    Game().UserData.SelectedGun = "Shotgun";
    Game().UserData.Unlocked_Shotgun = true;
    PlayFabInterface::PlayerStats stats;
    stats.Experience = 77;
    stats.GlockExperience = 5;  // the record's own counter still goes out under its name
    StatsUpload::StatValues values = StatsUpload::BuildStatValues(stats, 2, 0, 10);
    // Index 10 is the place of the equipped gun's experience, where GlockExperience stands when
    // the Glock is selected. It holds the match's 77, not a counter from the record.
    EXPECT_EQ(values[10], (std::pair<std::string, int>{"ShotgunExperience", 77}));
    EXPECT_EQ(values.back(), (std::pair<std::string, int>{"GlockExperience", 5}));
}

TEST_F(StatsUploadTest, CountersRaisedFromWorkersAreAllSeen) {
    PlayFabInterface::PlayerStats stats;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&stats] {
            for (int i = 0; i < 250; ++i)
                stats.IncrementGhoulKills();
        });
    }
    // Joining before BuildStatValues makes sure that the workers have finished. Four workers with
    // 250 increments must give exactly 1000; a lost update would show as a smaller number.
    for (std::thread& worker : workers)
        worker.join();
    StatsUpload::StatValues values = StatsUpload::BuildStatValues(stats, 1, 0, 1);
    EXPECT_EQ(values.back(), (std::pair<std::string, int>{"GhoulKills", 1000}));
}

TEST_F(StatsUploadTest, EveryUploadOfOnePlayersMatchRepeatsTheMatchId) {
    Player& player = NewPlayer();
    player.RoundStats.TotalScore = 10;
    // None of these requests is answered, so the three that are sent come from the three calls and
    // not from a retry.
    for (int attempt = 0; attempt < StatsUpload::MAX_ATTEMPTS; ++attempt)
        StatsUpload::UpdateStatsOnPlayFab(player, 3, 0, 0.0f, nullptr);
    ASSERT_EQ(Sent(), 3u);
    EXPECT_EQ(SentMatchId(1), SentMatchId(0));
    EXPECT_EQ(SentMatchId(2), SentMatchId(0));

    // The id stays with the player object, so a new match is imitated by destroying it and
    // creating another. Pump lets the destruction take effect first.
    world.Destroy(player.GetGameObject());
    Pump();
    Player& next = NewPlayer();
    StatsUpload::UpdateStatsOnPlayFab(next, 1, 0, 0.0f, nullptr);
    EXPECT_NE(SentMatchId(3), SentMatchId(0)) << "a new match has a new id";
}

TEST_F(StatsUploadTest, RoundLengthIsWholeSecondsSinceTheStart) {
    Player& player = NewPlayer();
    for (int frame = 0; frame < 260; ++frame)
        Pump();  // 5.2 s of game time
    // Started at 1.5 s and now at 5.2 s, the round lasted 3.7 s, which is cut to 3 and not rounded
    // to 4.
    StatsUpload::UpdateStatsOnPlayFab(player, 2, 0, 1.5f, nullptr);
    EXPECT_EQ(Last().body["FunctionParameter"]["stats"]["RoundLength"], 3);
    // A start later than the clock gives 5.2 - 100 = -94.8, which is raised to 0.
    StatsUpload::UpdateStatsOnPlayFab(player, 2, 0, 100.0f, nullptr);
    EXPECT_EQ(Last().body["FunctionParameter"]["stats"]["RoundLength"], 0) << "never negative";
}

TEST_F(StatsUploadTest, RetriesRepeatTheMatchIdAndStopAtThreeAttempts) {
    // The failures field says how many answers fail before one succeeds. Five is more than the
    // three attempts allowed, so that row runs out of attempts.
    struct Case {
        const char* name;
        int failures;
        bool success;
        std::size_t attempts;
    };
    const Case cases[] = {
        {"first attempt succeeds", 0, true, 1},
        {"third attempt succeeds", 2, true, 3},
        {"every attempt fails", 5, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The transport keeps the requests of earlier rows, so counts and match ids are taken from
        // this position on.
        std::size_t first = Sent();
        StatsUpload::UploadWithRetries({{"TotalScore", 9}}, "match-42", StatsUpload::MAX_ATTEMPTS, Record());
        // Each pass answers one pending attempt, until the upload reports its final result. The
        // bound of ten ends the test if retries did not stop.
        for (int attempt = 0; answers.empty(); ++attempt) {
            ASSERT_LT(attempt, 10);
            if (attempt < c.failures) {
                Fail(503, "ServiceUnavailable", 1123, "offline");
            } else {
                Succeed(ScriptResult(
                    {{"Stats", json::array()}, {"Rewards", json::array()}, {"CurrencyAwarded", 0}}));
            }
        }
        // Failed attempts in between are not reported: the caller hears once, at the end.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].IsSuccess, c.success);
        EXPECT_EQ(Sent() - first, c.attempts);
        for (std::size_t i = first; i < Sent(); ++i)
            EXPECT_EQ(SentMatchId(i), "match-42");
        // A request still waiting here would mean that another attempt was sent after the final
        // answer.
        EXPECT_EQ(transport->PendingCount(), 0u);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
