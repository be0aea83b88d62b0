/*
 * Converts experience into levels and maps ladder levels to unlock names and back, from constant
 * tables alone and without any stored state. The tables hold the experience of single steps, and
 * the totals are summed from them on demand. A level is the first one whose total exceeds the
 * experience, so reaching a total exactly already gives the next level. Players go on past the
 * table at a constant step up to a cap, while guns stop at the last level.
 */
#include "backend/Progression.h"

#include <algorithm>
#include <array>
#include <utility>

#include "backend/GameConstants.h"

namespace backend {
namespace {

// Index 0 belongs to level 1. The 20 steps add up to 22500, the experience at which level 21
// begins.
constexpr std::array<std::int64_t, 20> PLAYER_STEPS = {100,  125,  150,  175,  200,  250,  300,
                                                       350,  400,  450,  500,  750,  1000, 1250,
                                                       1500, 2000, 2500, 3000, 3500, 4000};
// Nine steps lead through ten gun levels; they add up to 19500, where level 10 begins.
constexpr std::array<std::int64_t, 9> GUN_STEPS = {500, 500, 500, 1500, 1500, 1500, 3000, 3000, 7500};
constexpr int MAX_GUN_LEVEL = 10;

// Each level and each name occurs once, so the first match found by the two lookups below is the
// only one.
constexpr std::array<std::pair<int, std::string_view>, 13> LADDER = {{{1, "Glock"},
                                                                      {2, "Health"},
                                                                      {5, "Deagle"},
                                                                      {7, "DoubleDamage"},
                                                                      {10, "Shotgun"},
                                                                      {12, "DoubleExperience"},
                                                                      {13, "M4A1"},
                                                                      {17, "Grenade"},
                                                                      {18, "AK74u"},
                                                                      {22, "SMAW"},
                                                                      {24, "RapidFire"},
                                                                      {27, "Invulnerability"},
                                                                      {30, "Minigun"}}};

}  // namespace

std::int64_t Progression::PlayerStep(int level) {
    if (level < 1 || level > static_cast<int>(PLAYER_STEPS.size()))
        return PLAYER_STEPS.back();
    return PLAYER_STEPS[static_cast<std::size_t>(level - 1)];
}

std::int64_t Progression::PlayerTotal(int level) {
    if (level <= 0)
        return 0;
    int stepped = std::min(level, static_cast<int>(PLAYER_STEPS.size()));
    std::int64_t total = 0;
    for (int i = 1; i <= stepped; ++i)
        total += PlayerStep(i);
    // Level 22, for example, gives 22500 + 2 * 4000 = 30500.
    return total + static_cast<std::int64_t>(level - stepped) * PLAYER_STEPS.back();
}

int Progression::PlayerLevelFor(std::int64_t experience) {
    // Beyond the table every level takes the same step, so the level is computed, not searched.
    std::int64_t lastTotal = PlayerTotal(static_cast<int>(PLAYER_STEPS.size()));
    // With 30500 experience, extra is (30500 - 22500) / 4000 = 2 and the level is 20 + 1 + 2 = 23.
    // The cap is applied in 64 bits before the cast, so a huge experience cannot overflow the int.
    if (experience >= lastTotal) {
        std::int64_t extra = (experience - lastTotal) / PLAYER_STEPS.back();
        return static_cast<int>(
            std::min<std::int64_t>(GameConstants::MAX_LEVEL, PLAYER_STEPS.size() + 1 + extra));
    }
    int level = 1;
    // The loop ends within the table because experience is below the total of level 20 here. 224
    // gives level 2 and 225 gives level 3; anything below 100, negative values included, stays at
    // level 1.
    while (experience >= PlayerTotal(level))
        ++level;
    return level;
}

std::int64_t Progression::GunTotal(int level) {
    std::int64_t total = 0;
    for (int i = 1; i <= level; ++i) {
        // The index is held at the last entry, so levels past the ninth add 7500 each instead of
        // reading beyond the array.
        total += GUN_STEPS[static_cast<std::size_t>(std::min(i, static_cast<int>(GUN_STEPS.size())) - 1)];
    }
    return total;
}

int Progression::GunLevelFor(std::int64_t experience) {
    for (int level = 1; level < MAX_GUN_LEVEL; ++level) {
        // 499 experience is still level 1, while 500 is level 2.
        if (GunTotal(level) > experience)
            return level;
    }
    return MAX_GUN_LEVEL;
}

std::optional<std::string_view> Progression::LadderUnlockAt(int level) {
    for (const auto& [entryLevel, name] : LADDER) {
        if (entryLevel == level)
            return name;
    }
    return std::nullopt;
}

std::optional<int> Progression::LadderLevelOf(std::string_view name) {
    for (const auto& [entryLevel, entryName] : LADDER) {
        if (entryName == name)
            return entryLevel;
    }
    return std::nullopt;
}

}  // namespace backend
