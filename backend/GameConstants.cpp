/*
 * Builds the list of statistic names and answers membership, price and key questions about the
 * fixed game names. The name list is assembled on first use and then shared for the life of the
 * process; the statistic lookup set is built from it and points into its strings.
 */
#include "backend/GameConstants.h"

#include <algorithm>
#include <unordered_set>

namespace backend {
namespace {

// The order of the pushes is the order of the result, so new names belong at their place in the
// client's declaration. The groups add up as 3 + 9 + 16 + 15 + 3 + 9 + 3 + 7 + 4 = 69.
std::vector<std::string> BuildPlayerStatNames() {
    std::vector<std::string> names = {"Level", "Experience", "TotalScore"};
    for (const char* gun : {"M4A1", "Shotgun", "AK74u", "SMAW", "Minigun", "Glock", "Deagle", "Flamethrower",
                            "GrenadeLauncher"}) {
        names.push_back(std::string(gun) + "Experience");
    }
    for (const char* name :
         {"HighestLevel", "DamageDone", "DamageTaken", "Deaths", "LevelsCompleted", "ZombiesKilled",
          "BossesKilled", "BasicZombieKills", "SlowZombieKills", "RangedZombieKills", "FastZombieKills",
          "GhoulKills", "MummyKills", "SkeletonKills", "VampireKills", "SpiderKills"}) {
        names.push_back(name);
    }
    // Modes vary fastest: GrapevineClassicPlays, GrapevineTimeTrialPlays, GrapevineChallengePlays,
    // then NewYorkCityClassicPlays.
    for (const char* level : {"Grapevine", "NewYorkCity", "Chicago", "EaglesNest", "Cancun"}) {
        for (const char* mode : {"ClassicPlays", "TimeTrialPlays", "ChallengePlays"}) {
            names.push_back(std::string(level) + mode);
        }
    }
    for (const char* name : {"NormalPlays", "HardPlays", "NightmarePlays"})
        names.push_back(name);
    // SMAW precedes AK74u here, unlike in the experience group, so the two lists cannot share one
    // array without changing the order.
    for (const char* gun : {"M4A1", "Shotgun", "SMAW", "AK74u", "Minigun", "Glock", "Deagle", "Flamethrower",
                            "GrenadeLauncher"}) {
        names.push_back(std::string(gun) + "Kills");
    }
    for (const char* name : {"RoundDuration", "RoundCompleted", "PowerupsUsed"})
        names.push_back(name);
    for (const char* powerup : {"Health", "DoubleDamage", "DoubleExperience", "Grenade", "RapidFire",
                                "Invulnerability", "PerfectAim"}) {
        names.push_back(std::string(powerup) + "PowerupsUsed");
    }
    for (const char* name : {"WeeklyScore", "DailyScore", "Challenge1Score", "Challenge2Score"})
        names.push_back(name);
    return names;
}

// Matches exactly, including letter case: "Glock" is found, "glock" is not.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<std::string>& GameConstants::PlayerStatNames() {
    static const std::vector<std::string> names = BuildPlayerStatNames();
    return names;
}

bool GameConstants::IsPlayerStat(std::string_view name) {
    // Holds views, not copies, which stay valid because the static vector is never modified.
    static const std::unordered_set<std::string_view> lookup(PlayerStatNames().begin(),
                                                             PlayerStatNames().end());
    return lookup.count(name) > 0;
}

bool GameConstants::IsGun(std::string_view name) {
    return Contains(GUNS, name);
}
bool GameConstants::IsPowerup(std::string_view name) {
    return Contains(POWERUPS, name);
}
bool GameConstants::IsAdType(std::string_view name) {
    return Contains(AD_TYPES, name);
}

// There is no lower bound, so level 0 also costs 500.
int GameConstants::CostForGunUnlock(int autoUnlockAtLevel) {
    if (autoUnlockAtLevel < 5)
        return 500;
    if (autoUnlockAtLevel < 8)
        return 750;
    return 1000;
}

// "Rapid-Fire Mag" becomes "RapidFireMag"; letter case and other characters stay. Names that
// differ only in blanks or hyphens share one key.
std::string GameConstants::UnlockableName(std::string_view displayName) {
    std::string name;
    for (char c : displayName) {
        if (c != ' ' && c != '-')
            name.push_back(c);
    }
    return name;
}

}  // namespace backend
