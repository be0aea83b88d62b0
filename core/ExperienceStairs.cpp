/*
 * Answers experience questions for players and guns from two step tables. StepOf reads one level's
 * step and TotalOf sums the steps up to a level; each class passes in its own table and last
 * level. Guns also search the totals to turn experience back into a level.
 */
#include "core/ExperienceStairs.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

float StepOf(const std::map<int, float>& steps, int maxLevel, int level) {
    auto it = steps.find(level);
    // at() throws for a missing key, so each table must hold an entry for its
    // MAX_LEVEL_EXPERIENCE.
    return it != steps.end() ? it->second : steps.at(maxLevel);
}

// Closed form past the last step, so that a huge level from outside data costs nothing.
float TotalOf(const std::map<int, float>& steps, int maxLevel, int level) {
    float total = 0.0f;
    for (int i = 1; i <= level && i <= maxLevel; ++i)
        total += StepOf(steps, maxLevel, i);
    // Player level 22, for example, takes 22500 from the loop over the 20 steps and adds 2 x 4000
    // here, which gives 30500.
    if (level > maxLevel)
        total += StepOf(steps, maxLevel, maxLevel) * static_cast<float>(level - maxLevel);
    return total;
}

}  // namespace

const std::map<int, float> Constants::ExperienceStairs::LevelToExperienceMap{
    {1, 100},   {2, 125},   {3, 150},   {4, 175},   {5, 200},   {6, 250},   {7, 300},
    {8, 350},   {9, 400},   {10, 450},  {11, 500},  {12, 750},  {13, 1000}, {14, 1250},
    {15, 1500}, {16, 2000}, {17, 2500}, {18, 3000}, {19, 3500}, {20, 4000},
};

const std::map<int, float> Constants::GunExperienceStairs::LevelToExperienceMap{
    {1, 500}, {2, 500}, {3, 500}, {4, 1500}, {5, 1500}, {6, 1500}, {7, 3000}, {8, 3000}, {9, 7500},
};

float Constants::ExperienceStairs::GetExperienceForLevel(int level) {
    return StepOf(LevelToExperienceMap, MAX_LEVEL_EXPERIENCE, level);
}

float Constants::ExperienceStairs::GetTotalExperienceForLevel(int level) {
    return TotalOf(LevelToExperienceMap, MAX_LEVEL_EXPERIENCE, level);
}

float Constants::GunExperienceStairs::GetExperienceForLevel(int level) {
    return StepOf(LevelToExperienceMap, MAX_LEVEL_EXPERIENCE, level);
}

float Constants::GunExperienceStairs::GetTotalExperienceForLevel(int level) {
    return TotalOf(LevelToExperienceMap, MAX_LEVEL_EXPERIENCE, level);
}

int Constants::GunExperienceStairs::GetLevelFromExperience(int Experience) {
    for (int level = 1; level <= MAX_LEVEL_EXPERIENCE; ++level) {
        // The test is strict, so reaching a total exactly moves on: 499 gives level 1 and 500
        // gives level 2. From 19500, the total of all nine steps, the loop finds nothing.
        if (GetTotalExperienceForLevel(level) > static_cast<float>(Experience))
            return level;
    }
    return MAX_LEVEL_EXPERIENCE + 1;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
