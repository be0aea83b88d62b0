#pragma once
// Names and prices that the game client fixes and the server must agree with: guns, power-ups,
// difficulties, statistic names and the prices that the client compares before asking.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class GameConstants {
public:
    static constexpr std::array<std::string_view, 9> GUNS = {
        "Glock", "Deagle", "Shotgun", "M4A1", "AK74u", "SMAW", "Minigun", "Flamethrower", "GrenadeLauncher"};
    // In the order of the client's equipped list.
    static constexpr std::array<std::string_view, 7> POWERUPS = {
        "Health",    "Grenade",         "DoubleDamage", "DoubleExperience",
        "RapidFire", "Invulnerability", "PerfectAim"};
    // Index = the Difficulty value (Classic 0 .. Challenge 3).
    static constexpr std::array<std::string_view, 4> DIFFICULTY_NAMES = {"Normal", "Hard", "Nightmare",
                                                                         "Challenge"};
    // Player level that opens each difficulty.
    static constexpr std::array<int, 4> DIFFICULTY_UNLOCK_LEVELS = {1, 5, 15, 10};
    static constexpr int CHALLENGE_DIFFICULTY = 3;

    static constexpr std::array<std::string_view, 4> AD_TYPES = {"GENERIC", "EXTRA_LIFE", "CHALLENGE_TOKEN",
                                                                 "ASSIGNMENT_COLLECTION"};
    static constexpr std::string_view REWARDED_VIDEO_PLACEMENT_ID = "rewardedVideo";

    static constexpr std::string_view CURRENCY_CODE = "GP";
    static constexpr std::string_view CHALLENGE_TOKEN_CODE = "CT";
    static constexpr std::string_view VIDEO_TOKEN = "VT";
    static constexpr std::string_view FREE_VIDEO_TOKEN = "FV";
    static constexpr std::string_view REAL_MONEY_CODE = "RM";

    static constexpr int MAX_LEVEL = 500;
    static constexpr int COST_OF_NAME_CHANGE = 500;
    static constexpr int COST_OF_CHALLENGE_TOKEN = 150;
    static constexpr int REFRESH_ASSIGNMENTS_COST = 75;
    static constexpr int GUN_POWERUP_UNLOCK_COST = 1500;
    static constexpr int LEVEL_UNLOCK_COST = 1750;
    static constexpr int LINKED_ACCOUNT_REWARD = 1000;
    static constexpr std::array<int, 3> SKIN_UNLOCK_COSTS = {500, 1000, 2000};  // LOW, MID, HIGH
    // Buying an item on the level ladder opens this many levels before its automatic unlock.
    static constexpr int EARLY_UNLOCK_LEVELS = 5;

    // The 69 counters of the player's statistics record, in the client's declaration order.
    static const std::vector<std::string>& PlayerStatNames();
    static bool IsPlayerStat(std::string_view name);

    static bool IsGun(std::string_view name);
    static bool IsPowerup(std::string_view name);
    static bool IsAdType(std::string_view name);
    // Price of buying a slot option early, by the gun level that unlocks it: 500 below 5, 750
    // below 8, 1000 from 8.
    static int CostForGunUnlock(int autoUnlockAtLevel);
    // The client removes blanks and hyphens from option names to form unlock keys.
    static std::string UnlockableName(std::string_view displayName);
};

}  // namespace backend
