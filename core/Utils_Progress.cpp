// Player and gun levels and experience.
#include <algorithm>
#include <cmath>

#include "core/ExperienceStairs.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"

namespace QuarnSoftware::Dunmarch::Utility {

using Stairs = Constants::ExperienceStairs;
using GunStairs = Constants::GunExperienceStairs;

int Utils::GetPlayerLevel() {
    return GlobalGameVariables::Instance().PlayerStats.Level;
}
int Utils::GetPlayerExperience() {
    return GlobalGameVariables::Instance().PlayerStats.Experience;
}

// Measures experience between the totals of the previous and the current level. With totals of
// 1000 and 1500, an experience of 1250 gives 250 / 500 = 0.5. The clamp covers experience that
// does not fit the stored level, since the two are separate counters.
float Utils::GetPlayerPercentToNextLevel() {
    // A level of 0 or below (no statistics yet) reads as level 1 rather than dividing 0 by 0.
    int level = std::max(GetPlayerLevel(), 1);
    float start = std::floor(Stairs::GetTotalExperienceForLevel(level - 1));
    float end = Stairs::GetTotalExperienceForLevel(level);
    float fraction = (static_cast<float>(GetPlayerExperience()) - start) / (end - start);
    return std::clamp(fraction, 0.0f, 1.0f);
}

// The name check keeps other statistics whose names end in "Experience" from being read as a
// gun's.
int Utils::GetGunExperience(const std::string& Gun) {
    if (!UtilsFields::IsGunName(Gun))
        return 0;
    int* counter = UtilsFields::StatsCounter(GlobalGameVariables::Instance().PlayerStats, Gun + "Experience");
    return counter ? *counter : 0;
}

int Utils::GetGunLevel(const std::string& Gun) {
    // The level is derived from experience on each call and not stored, so the two can't disagree.
    return GunStairs::GetLevelFromExperience(GetGunExperience(Gun));
}

float Utils::GetGunProgressToNextLevel(const std::string& Gun) {
    int level = GetGunLevel(Gun);
    float experience = static_cast<float>(GetGunExperience(Gun));
    // Works back from the level's end: the missing experience divided by the size of the level is
    // the part still to do. With an end of 27000 and a size of 7500, 23250 gives 1 - 3750 / 7500 =
    // 0.5. Beyond the end the result would exceed 1, hence the clamp.
    float progress = 1.0f - (GunStairs::GetTotalExperienceForLevel(level) - experience) /
                                GunStairs::GetExperienceForLevel(level);
    return std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
