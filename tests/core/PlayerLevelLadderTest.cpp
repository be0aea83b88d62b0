/*
 * Pins the table that ties reward names to player levels, and the lookups made on it by name and
 * by level. HasUnlocked takes no level argument but reads the one in the game state, so the tests
 * write PlayerStats.Level before asking. The rest covers the copy handed out to callers and the
 * equality of rewards.
 */
#include "core/PlayerLevelLadder.h"

#include <unordered_set>

#include "GameStateFixture.h"

namespace {

using QuarnSoftware::Dunmarch::Testing::GameStateFixture;

class PlayerLevelLadderTest : public GameStateFixture {};

TEST_F(PlayerLevelLadderTest, EachUnlockOpensAtItsLevelAndNotBelow) {
    struct Case {
        const char* name;
        int level;
    };
    const Case cases[] = {{"Glock", 1},        {"Health", 2},     {"Deagle", 5},
                          {"DoubleDamage", 7}, {"Shotgun", 10},   {"DoubleExperience", 12},
                          {"M4A1", 13},        {"Grenade", 17},   {"AK74u", 18},
                          {"SMAW", 22},        {"RapidFire", 24}, {"Invulnerability", 27},
                          {"Minigun", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerLevelLadder::GetUnlockLevel(c.name), c.level);
        // One level short must still be locked; for Glock that means level 0.
        Game().PlayerStats.Level = c.level - 1;
        EXPECT_FALSE(PlayerLevelLadder::HasUnlocked(c.name));
        Game().PlayerStats.Level = c.level;
        EXPECT_TRUE(PlayerLevelLadder::HasUnlocked(c.name));
    }
    // Catches a reward added to the ladder but not to the table above.
    EXPECT_EQ(PlayerLevelLadder::GetUnlockableRewards().size(), std::size(cases));
}

TEST_F(PlayerLevelLadderTest, NamesOffTheLadderNeverUnlockByLevel) {
    Game().PlayerStats.Level = 500;
    EXPECT_FALSE(PlayerLevelLadder::HasUnlocked("Flamethrower"));
    // Shares its beginning with Grenade, which opens at 17, so matching by prefix would wrongly
    // unlock it.
    EXPECT_FALSE(PlayerLevelLadder::HasUnlocked("GrenadeLauncher"));
    EXPECT_EQ(PlayerLevelLadder::GetUnlockLevel("PerfectAim"), -1);
}

TEST_F(PlayerLevelLadderTest, RewardsAreFoundByExactLevel) {
    // Level 3 lies between the rewards at 2 and 5; neither neighbour is returned.
    EXPECT_EQ(PlayerLevelLadder::GetRewardForLevel(3), nullptr);
    const PlayerLevelLadder::Reward* reward = PlayerLevelLadder::GetRewardForLevel(30);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsUnlockReward());
    EXPECT_FALSE(reward->IsCurrencyReward());
    // The cast is valid only for an unlock reward, which the checks above establish.
    EXPECT_EQ(static_cast<const PlayerLevelLadder::UnlockableReward*>(reward)->Name, "Minigun");
}

TEST_F(PlayerLevelLadderTest, ChangingTheCopyLeavesTheLadder) {
    auto copy = PlayerLevelLadder::GetUnlockableRewards();
    // The keys are levels: this removes Glock from the copy, and the next line adds an entry at
    // the unused level 3.
    copy.erase(1);
    copy[3] = PlayerLevelLadder::UnlockableReward("Flamethrower");
    EXPECT_EQ(PlayerLevelLadder::GetUnlockLevel("Glock"), 1);
    EXPECT_EQ(PlayerLevelLadder::GetRewardForLevel(3), nullptr);
}

TEST_F(PlayerLevelLadderTest, UnlockableRewardsCompareByName) {
    PlayerLevelLadder::UnlockableReward a("SMAW"), b("SMAW"), c("M4A1");
    PlayerLevelLadder::CurrencyReward money(100);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_FALSE(a.Equals(money));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    std::unordered_set<PlayerLevelLadder::UnlockableReward> set{a, b, c};
    // Three go in and two remain, which needs equality and hash to agree for the two SMAW rewards.
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
