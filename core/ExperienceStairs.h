#pragma once
// Experience tables. A level's step is the experience it takes to go from the start of that level
// to the start of the next; levels past the last step repeat the last step.

#include <map>

#include "core/Constants.h"

namespace QuarnSoftware::Dunmarch::Utility {

// Player levels.
class Constants::ExperienceStairs {
public:
    static constexpr int MAX_LEVEL_EXPERIENCE = 20;
    static const std::map<int, float> LevelToExperienceMap;

    // The step of that level; a level without its own step (above the last one, and also 0 or
    // below) takes the step of MAX_LEVEL_EXPERIENCE.
    static float GetExperienceForLevel(int level);
    // Experience needed to finish `level`; 0 for level 0 or below.
    static float GetTotalExperienceForLevel(int level);
};

// Gun levels run from 1 to 10.
class Constants::GunExperienceStairs {
public:
    static constexpr int MAX_LEVEL_EXPERIENCE = 9;
    static const std::map<int, float> LevelToExperienceMap;

    static float GetExperienceForLevel(int level);
    static float GetTotalExperienceForLevel(int level);
    // The first level 1..9 whose total is above the experience; otherwise 10.
    static int GetLevelFromExperience(int Experience);
};

}  // namespace QuarnSoftware::Dunmarch::Utility
