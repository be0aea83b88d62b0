// Kill and play counters of a statistics record.
#include <algorithm>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Utility {

// Adds one kill to the counter named after the gun: for a gun "X" the field is "XKills". The name
// is checked before the lookup, so a string that is no gun name never reaches StatsCounter. A
// failed check and a missing counter both end as a null pointer, logged with nothing changed.
void Utils::IncrementKillsWithGun(PlayerStats& Stats, const std::string& Gun) {
    int* counter = UtilsFields::IsGunName(Gun) ? UtilsFields::StatsCounter(Stats, Gun + "Kills") : nullptr;
    if (!counter) {
        engine::Log::Error(Gun + " is not a valid gun!");
        return;
    }
    ++*counter;
}

void Utils::IncrementPlaysOnLevel(PlayerStats& Stats) {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    const std::string& level = game.Level;
    // A level outside these three is no error: the call returns without counting or logging.
    if (level != Constants::LEVEL_GRAPEVINE && level != Constants::LEVEL_NEW_YORK_CITY &&
        level != Constants::LEVEL_CHICAGO) {
        return;
    }
    // Challenge is tested first, so a time trial at that difficulty counts as "ChallengePlays" and
    // not as "TimeTrialPlays".
    const char* mode = game.Difficulty == Model::Difficulty::Challenge ? "ChallengePlays"
                       : game.IsTimeTrial                              ? "TimeTrialPlays"
                                                                       : "ClassicPlays";
    IncrementPlayerStatsWithReflection(Stats, level + mode);
}

void Utils::IncrementPlayerStatsWithReflection(PlayerStats& Stats, const std::string& Key) {
    // The counter is reached through a registered method named INCREMENT plus the key. A false
    // answer is the one sign that no such method was found.
    if (!PlayerStats::StaticType().CallMethod(&Stats, Constants::INCREMENT + Key)) {
        engine::Log::Error("Trying to increment " + Key +
                           " on PlayerStats, but that property does not exist!");
    }
}

bool Utils::IsEnemyBoss(const std::string& enemyDataType) {
    const auto& bosses = Constants::DATA_TYPE_ALL_BOSSES;
    return std::find(bosses.begin(), bosses.end(), enemyDataType) != bosses.end();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
