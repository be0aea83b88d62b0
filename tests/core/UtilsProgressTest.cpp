/*
 * Checks how experience points become a level's progress, for the player and for single guns. Each
 * test writes counters into Game().PlayerStats and reads the fraction back through Utils.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "core/Utils.h"

namespace {

using QuarnSoftware::Dunmarch::Testing::GameStateFixture;
using QuarnSoftware::Dunmarch::Utility::Utils;

class UtilsProgressTest : public GameStateFixture {};

TEST_F(UtilsProgressTest, PercentToNextLevelIsTheShareOfTheCurrentLevelDone) {
    struct Case {
        int level;
        int experience;
        float percent;
    };
    // Level 2 runs from 100 to 225 points. Levels below 1 count as level 1, so level 0 with 40
    // points gives 0.4. Points outside the level's range are clamped: 50 at level 2 gives 0 and
    // 9999 gives 1.
    const Case cases[] = {{1, 0, 0.0f},      {1, 40, 0.4f}, {2, 100, 0.0f}, {2, 225, 1.0f}, {3, 300, 0.5f},
                          {25, 40500, 0.5f}, {0, 40, 0.4f}, {-2, 0, 0.0f},  {2, 50, 0.0f},  {2, 9999, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.experience);
        Game().PlayerStats.Level = c.level;
        Game().PlayerStats.Experience = c.experience;
        EXPECT_NEAR(Utils::GetPlayerPercentToNextLevel(), c.percent, 1e-6f);
    }
}

TEST_F(UtilsProgressTest, GunExperienceComesFromItsCounterForTheNineGunsOnly) {
    Game().PlayerStats.GrenadeLauncherExperience = 1500;
    Game().PlayerStats.TotalScore = 999;
    EXPECT_EQ(Utils::GetGunExperience("GrenadeLauncher"), 1500);
    EXPECT_EQ(Utils::GetGunLevel("GrenadeLauncher"), 4);
    // "Total" and "Score" are no guns, so the 999 must not leak out.
    EXPECT_EQ(Utils::GetGunExperience("Total"), 0);
    EXPECT_EQ(Utils::GetGunExperience("Score"), 0);
    EXPECT_EQ(Utils::GetGunLevel("Bazooka"), 1);
}

TEST_F(UtilsProgressTest, GunProgressRunsFromZeroToOneWithinEachLevel) {
    struct Case {
        int experience;
        float progress;
    };
    // A boundary belongs to the next level, so 500 gives 0. 23250 gives (23250 - 19500) / (27000 -
    // 19500) = 0.5, and from 27000 on progress stays at 1.
    const Case cases[] = {{0, 0.0f},     {250, 0.5f},   {500, 0.0f},   {2250, 0.5f},
                          {19500, 0.0f}, {23250, 0.5f}, {27000, 1.0f}, {90000, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        Game().PlayerStats.SMAWExperience = c.experience;
        EXPECT_NEAR(Utils::GetGunProgressToNextLevel("SMAW"), c.progress, 1e-6f);
    }
}

}  // namespace
