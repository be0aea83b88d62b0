/*
 * Checks the experience stairs of players and guns, the ladder that unlocks items by level, and
 * the price steps of slot options. The calls need no object or setup, so the tests do not depend
 * on each other.
 */
#include "backend/Progression.h"

#include <gtest/gtest.h>

#include "backend/GameConstants.h"

namespace backend {
namespace {

TEST(ProgressionTest, PlayerTotalsFollowTheStairs) {
    struct Case {
        int level;
        std::int64_t total;
    };
    // The totals are cumulative: level 1 takes 100 and level 2 another 125, which gives 225.
    const Case cases[] = {{0, 0}, {1, 100}, {2, 225}, {10, 2500}, {20, 22500}, {25, 42500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Progression::PlayerTotal(c.level), c.total);
    }
    // From level 20 to 25 the total grows by 20000, so 4000 a level; level 0 answers the same
    // step.
    EXPECT_EQ(Progression::PlayerStep(25), 4000);
    EXPECT_EQ(Progression::PlayerStep(0), 4000);
}

TEST(ProgressionTest, GunLevelsAtTheirBoundaries) {
    struct Case {
        std::int64_t experience;
        int level;
    };
    // Neighbours such as 499 and 500 pin the exact threshold, and 90000 shows that the level stops
    // at 10.
    const Case cases[] = {{0, 1},    {499, 1},   {500, 2},    {999, 2},
                          {1000, 3}, {19499, 9}, {19500, 10}, {90000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        EXPECT_EQ(Progression::GunLevelFor(c.experience), c.level);
    }
}

TEST(ProgressionTest, LadderAnswersByLevelAndByName) {
    EXPECT_EQ(Progression::LadderUnlockAt(30), "Minigun");
    EXPECT_FALSE(Progression::LadderUnlockAt(3));
    EXPECT_EQ(Progression::LadderLevelOf("Deagle"), 5);
    EXPECT_FALSE(Progression::LadderLevelOf("Flamethrower"));
    EXPECT_FALSE(Progression::LadderLevelOf("PerfectAim"));
}

TEST(ProgressionTest, SlotOptionPricesByUnlockLevel) {
    EXPECT_EQ(GameConstants::CostForGunUnlock(4), 500);
    EXPECT_EQ(GameConstants::CostForGunUnlock(5), 750);
    EXPECT_EQ(GameConstants::CostForGunUnlock(7), 750);
    EXPECT_EQ(GameConstants::CostForGunUnlock(8), 1000);
    EXPECT_EQ(GameConstants::UnlockableName("Instant-arming Rocket"), "InstantarmingRocket");
    EXPECT_EQ(GameConstants::PlayerStatNames().size(), 69u);
}

}  // namespace
}  // namespace backend
