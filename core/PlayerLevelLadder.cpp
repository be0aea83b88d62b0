/*
 * Maps player levels to the gun or power-up they unlock and answers lookups in both directions.
 * BuildLadder fills a calculator that becomes the constant Calculator, and the queries read its
 * ordered map. A lookup by level searches for that exact key, while a lookup by name scans from
 * the lowest level up. HasUnlocked compares the level found by that scan with the player's level
 * from Utils.
 */
#include "core/PlayerLevelLadder.h"

#include <functional>

#include "core/Constants.h"
#include "core/Utils.h"

using QuarnSoftware::Dunmarch::Utility::Constants;
using QuarnSoftware::Dunmarch::Utility::Utils;

namespace {

PlayerLevelLadder::RewardCalculator BuildLadder() {
    PlayerLevelLadder::RewardCalculator calculator;
    // Levels between entries have no reward of their own: level 2 has one, levels 3 and 4 give
    // nullptr from GetReward.
    calculator.WithUnlockableReward(1, PlayerLevelLadder::UnlockableReward(Constants::GLOCK))
        .WithUnlockableReward(2, PlayerLevelLadder::UnlockableReward(Constants::HEALTH_POWERUP))
        .WithUnlockableReward(5, PlayerLevelLadder::UnlockableReward(Constants::DEAGLE))
        .WithUnlockableReward(7, PlayerLevelLadder::UnlockableReward(Constants::DOUBLE_DAMAGE_POWERUP))
        .WithUnlockableReward(10, PlayerLevelLadder::UnlockableReward(Constants::SHOTGUN))
        .WithUnlockableReward(12, PlayerLevelLadder::UnlockableReward(Constants::DOUBLE_EXPERIENCE_POWERUP))
        .WithUnlockableReward(13, PlayerLevelLadder::UnlockableReward(Constants::M4A1))
        .WithUnlockableReward(17, PlayerLevelLadder::UnlockableReward(Constants::GRENADE_POWERUP))
        .WithUnlockableReward(18, PlayerLevelLadder::UnlockableReward(Constants::AK74U))
        .WithUnlockableReward(22, PlayerLevelLadder::UnlockableReward(Constants::SMAW))
        .WithUnlockableReward(24, PlayerLevelLadder::UnlockableReward(Constants::RAPID_FIRE_POWERUP))
        .WithUnlockableReward(27, PlayerLevelLadder::UnlockableReward(Constants::INVULNERABILITY_POWERUP))
        .WithUnlockableReward(30, PlayerLevelLadder::UnlockableReward(Constants::MINIGUN));
    return calculator;
}

}  // namespace

const PlayerLevelLadder::RewardCalculator PlayerLevelLadder::Calculator = BuildLadder();

bool PlayerLevelLadder::UnlockableReward::Equals(const Reward& other) const {
    // The cast is on a pointer, so a reward of another kind gives nullptr and compares unequal
    // instead of throwing.
    const auto* unlockable = dynamic_cast<const UnlockableReward*>(&other);
    return unlockable && unlockable->Name == Name;
}

std::size_t PlayerLevelLadder::UnlockableReward::GetHashCode() const {
    // Depends on Name alone, as operator== does, so equal rewards hash alike, which hashed
    // containers require.
    return std::hash<std::string>{}(Name) + 444744438u;
}

PlayerLevelLadder::RewardCalculator& PlayerLevelLadder::RewardCalculator::WithUnlockableReward(
    int index, UnlockableReward reward) {
    // A second entry for the same level replaces the first, so a level holds at most one reward.
    UnlockableRewards.insert_or_assign(index, std::move(reward));
    return *this;
}

const PlayerLevelLadder::UnlockableReward* PlayerLevelLadder::RewardCalculator::GetReward(int index) const {
    auto it = UnlockableRewards.find(index);
    return it == UnlockableRewards.end() ? nullptr : &it->second;
}

const PlayerLevelLadder::Reward* PlayerLevelLadder::GetRewardForLevel(int level) {
    return Calculator.GetReward(level);
}

bool PlayerLevelLadder::HasUnlocked(const std::string& Gun) {
    int level = GetUnlockLevel(Gun);
    // An absent name gives -1, which a player at level 0 or above would pass, so the sign is
    // tested first. For the shotgun, at level 10, a player at 9 gets false and one at 10 gets
    // true.
    return level >= 0 && Utils::GetPlayerLevel() >= level;
}

int PlayerLevelLadder::GetUnlockLevel(const std::string& Unlockable) {
    for (const auto& [level, reward] : Calculator.UnlockableRewards) {
        if (reward.Name == Unlockable)
            return level;
    }
    return -1;
}

std::map<int, PlayerLevelLadder::UnlockableReward> PlayerLevelLadder::GetUnlockableRewards() {
    return Calculator.UnlockableRewards;
}
