/*
 * Pins the experience tables for players and guns: the step of a level, the running total, and the
 * gun level that a given amount of experience reaches.
 */
#include "core/ExperienceStairs.h"

#include <gtest/gtest.h>

namespace {

using Stairs = QuarnSoftware::Dunmarch::Utility::Constants::ExperienceStairs;
using GunStairs = QuarnSoftware::Dunmarch::Utility::Constants::GunExperienceStairs;

TEST(ExperienceStairsTest, PlayerTotalsFollowTheSteps) {
    struct Case {
        int level;
        float step;
        float total;
    };
    // Levels below 1 report a step of 4000 but a total of 0. From level 20 on the step stays at
    // 4000, so level 25 totals 22500 + 5 * 4000 = 42500.
    const Case cases[] = {{0, 4000, 0},      {-3, 4000, 0},
                          {1, 100, 100},     {2, 125, 225},
                          {11, 500, 3000},   {12, 750, 3750},
                          {20, 4000, 22500}, {21, 4000, 26500},
                          {25, 4000, 42500}, {500, 4000, 22500 + 4000.0f * 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(Stairs::GetExperienceForLevel(c.level), c.step);
        EXPECT_FLOAT_EQ(Stairs::GetTotalExperienceForLevel(c.level), c.total);
    }
}

TEST(ExperienceStairsTest, GunLevelChangesExactlyAtEachTotal) {
    struct Case {
        int experience;
        int level;
    };
    // The pairs sit on either side of a threshold: 499 is still level 1 and 500 is already level
    // 2. Negative experience stays at level 1, and the level stops at 10.
    const Case cases[] = {{-5, 1},    {0, 1},      {499, 1},    {500, 2},     {999, 2},   {1000, 3},
                          {2999, 4},  {3000, 5},   {8999, 7},   {9000, 8},    {11999, 8}, {12000, 9},
                          {19499, 9}, {19500, 10}, {27000, 10}, {1000000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        EXPECT_EQ(GunStairs::GetLevelFromExperience(c.experience), c.level);
    }
}

TEST(ExperienceStairsTest, GunStepsRepeatTheLastStepPastLevelNine) {
    EXPECT_FLOAT_EQ(GunStairs::GetExperienceForLevel(10), 7500);
    // A gun total is what it takes to complete that level: 19500 for level 9 is also where level
    // 10 begins. Another step of 7500 gives 27000.
    EXPECT_FLOAT_EQ(GunStairs::GetTotalExperienceForLevel(9), 19500);
    EXPECT_FLOAT_EQ(GunStairs::GetTotalExperienceForLevel(10), 27000);
}

}  // namespace
