/*
 * Inspects PlayerStats through its reflected type: the fields, their order, and which of them have
 * an increment method that can be called by name. Counters takes a snapshot of names and values,
 * and IncrementableCounters builds the expected set independently from the naming pattern. A last
 * test calls one increment from two threads.
 */
#include "core/PlayerStats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using QuarnSoftware::Dunmarch::Social::Playfab::Models::PlayerStats;

std::vector<std::pair<std::string, int>> Counters(PlayerStats& stats) {
    std::vector<std::pair<std::string, int>> counters;
    PlayerStats::StaticType().ForEachField(&stats, [&](const engine::FieldRef& field) {
        const int* value = field.As<int>();
        // A field that is not an int is reported as -1, so the check for zero fails on it instead
        // of crashing.
        counters.emplace_back(field.Name(), value ? *value : -1);
    });
    return counters;
}

// Gives 9 kill counters, 5 * 3 = 15 level and mode counters and 3 difficulty counters, 27 in all.
std::set<std::string> IncrementableCounters() {
    std::set<std::string> names;
    for (const char* kind : {"BasicZombie", "SlowZombie", "RangedZombie", "FastZombie", "Ghoul", "Mummy",
                             "Skeleton", "Vampire", "Spider"}) {
        names.insert(std::string(kind) + "Kills");
    }
    for (const char* level : {"Grapevine", "NewYorkCity", "Chicago", "EaglesNest", "Cancun"}) {
        for (const char* mode : {"Classic", "TimeTrial", "Challenge"})
            names.insert(std::string(level) + mode + "Plays");
    }
    for (const char* difficulty : {"Normal", "Hard", "Nightmare"})
        names.insert(std::string(difficulty) + "Plays");
    return names;
}

TEST(PlayerStatsTest, EnumeratesSixtyNineZeroCountersInDeclarationOrder) {
    PlayerStats stats;
    auto counters = Counters(stats);
    // Has to stop the test on failure, because the cases below index up to 68.
    ASSERT_EQ(counters.size(), 69u);
    for (const auto& [name, value] : counters)
        EXPECT_EQ(value, 0) << name;
    struct Case {
        std::size_t index;
        const char* name;
    };
    // Samples at the edges of groups, so a field inserted or moved shifts at least one of them.
    // For example, the 15 level and mode counters fill 28 to 42, and NormalPlays follows at 43.
    const Case cases[] = {{0, "Level"},
                          {3, "M4A1Experience"},
                          {12, "HighestLevel"},
                          {19, "BasicZombieKills"},
                          {27, "SpiderKills"},
                          {28, "GrapevineClassicPlays"},
                          {42, "CancunChallengePlays"},
                          {43, "NormalPlays"},
                          {48, "SMAWKills"},
                          {49, "AK74uKills"},
                          {55, "RoundDuration"},
                          {58, "HealthPowerupsUsed"},
                          {65, "WeeklyScore"},
                          {68, "Challenge2Score"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(counters[c.index].first, c.name);
    }
}

TEST(PlayerStatsTest, ExactlyTheKillAndPlayCountersHaveAnIncrement) {
    PlayerStats stats;
    const std::set<std::string> incrementable = IncrementableCounters();
    ASSERT_EQ(incrementable.size(), 27u);
    for (const auto& [name, value] : Counters(stats)) {
        SCOPED_TRACE(name);
        // The method name is built from the field name, as in IncrementGhoulKills. CallMethod
        // answers false when there is no such method, and the counter must then stay at 0.
        bool called = PlayerStats::StaticType().CallMethod(&stats, "Increment" + name);
        EXPECT_EQ(called, incrementable.count(name) == 1);
        int* counter = PlayerStats::StaticType().Find(&stats, name).As<int>();
        EXPECT_EQ(*counter, called ? 1 : 0);
    }
}

TEST(PlayerStatsTest, TwoThreadsIncrementingLoseNothing) {
    PlayerStats stats;
    auto work = [&stats] {
        for (int i = 0; i < 1000; ++i)
            stats.IncrementGhoulKills();
    };
    std::thread first(work), second(work);
    // Both threads must be joined before the count is read; 2 * 1000 calls give 2000, and a lost
    // update would leave less.
    first.join();
    second.join();
    EXPECT_EQ(stats.GhoulKills, 2000);
}

}  // namespace
