/*
 * Checks which PlayerStats counter goes up for a play, a kill or a named event, and that other
 * names are refused. The counters are found by name through reflection, so the fixture's helpers
 * read them the same way: one looks up a single counter and the other adds up all of them. The
 * refusals are checked through the error log as well as the untouched counters.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "core/Utils.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Model::Difficulty;
using Testing::GameStateFixture;
using Utility::Utils;

class UtilsStatisticsTest : public GameStateFixture {
protected:
    // Answers -1 when the name leads to no int field, a value that no expected count equals.
    static int Counter(Utils::PlayerStats& stats, const std::string& name) {
        int* counter = Utils::PlayerStats::StaticType().Find(&stats, name).As<int>();
        return counter ? *counter : -1;
    }
    // Relies on each field of PlayerStats being an int, as the pointer is used without a check.
    static int Sum(Utils::PlayerStats& stats) {
        int sum = 0;
        Utils::PlayerStats::StaticType().ForEachField(
            &stats, [&](const engine::FieldRef& f) { sum += *f.As<int>(); });
        return sum;
    }
};

TEST_F(UtilsStatisticsTest, PlaysAreCountedByLevelAndMode) {
    struct Case {
        const char* level;
        Difficulty difficulty;
        bool timeTrial;
        const char* counter;
    };
    // Challenge decides first, so Chicago counts the same with or without the time trial. After
    // that the time trial flag decides, and a difficulty such as Nightmare counts as Classic. The
    // last three levels have no counter to raise.
    const Case cases[] = {{"Chicago", Difficulty::Challenge, true, "ChicagoChallengePlays"},
                          {"Chicago", Difficulty::Challenge, false, "ChicagoChallengePlays"},
                          {"Grapevine", Difficulty::Hard, true, "GrapevineTimeTrialPlays"},
                          {"Grapevine", Difficulty::Nightmare, false, "GrapevineClassicPlays"},
                          {"NewYorkCity", Difficulty::Classic, false, "NewYorkCityClassicPlays"},
                          {"NewYorkCity", Difficulty::Classic, true, "NewYorkCityTimeTrialPlays"},
                          {"EaglesNest", Difficulty::Classic, true, nullptr},
                          {"Cancun", Difficulty::Hard, false, nullptr},
                          {"", Difficulty::Classic, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.level << " " << static_cast<int>(c.difficulty) << " " << c.timeTrial);
        Utils::PlayerStats stats;
        Game().Level = c.level;
        Game().Difficulty = c.difficulty;
        Game().IsTimeTrial = c.timeTrial;
        Utils::IncrementPlaysOnLevel(stats);
        // The sum shows that no second counter moved, and the lookup below shows that the right
        // one did.
        EXPECT_EQ(Sum(stats), c.counter ? 1 : 0);
        if (c.counter) {
            EXPECT_EQ(Counter(stats, c.counter), 1);
        }
    }
}

TEST_F(UtilsStatisticsTest, KillsWithGunCountOnlyTheNineGuns) {
    Utils::PlayerStats stats;
    Utils::IncrementKillsWithGun(stats, "Flamethrower");
    Utils::IncrementKillsWithGun(stats, "Flamethrower");
    Utils::IncrementKillsWithGun(stats, "GrenadeLauncher");
    EXPECT_EQ(stats.FlamethrowerKills, 2);
    EXPECT_EQ(stats.GrenadeLauncherKills, 1);
    // BasicZombieKills is a real counter, so adding "Kills" to the name would find it. Only the
    // check against the gun names keeps it at 0.
    Utils::IncrementKillsWithGun(stats, "BasicZombie");
    EXPECT_EQ(stats.BasicZombieKills, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BasicZombie is not a valid gun!"));
}

TEST_F(UtilsStatisticsTest, ReflectionIncrementReachesOnlyIncrementableCounters) {
    Utils::PlayerStats stats;
    Utils::IncrementPlayerStatsWithReflection(stats, "GhoulKills");
    EXPECT_EQ(stats.GhoulKills, 1);
    // TotalScore does exist, yet it is refused with the same message as the unknown DragonKills,
    // because it is not a counter to be raised by one.
    Utils::IncrementPlayerStatsWithReflection(stats, "TotalScore");
    Utils::IncrementPlayerStatsWithReflection(stats, "DragonKills");
    EXPECT_EQ(stats.TotalScore, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Trying to increment DragonKills on PlayerStats, but that property does not exist!"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Trying to increment TotalScore on PlayerStats, but that property does not exist!"));
}

TEST_F(UtilsStatisticsTest, FourBossDataTypesCount) {
    // Bosses are named by their kill counter, not by the bare enemy name.
    for (const char* boss : {"GhoulKills", "MummyKills", "SkeletonKills", "VampireKills"}) {
        EXPECT_TRUE(Utils::IsEnemyBoss(boss)) << boss;
    }
    EXPECT_FALSE(Utils::IsEnemyBoss("SpiderKills"));
    EXPECT_FALSE(Utils::IsEnemyBoss("BasicZombieKills"));
}

}  // namespace
