/*
 * Checks a key and value that a player wants to set and returns the text to store, without storing
 * it. Check sorts the key by its form and passes it to the helper for power-ups, guns or unlocks,
 * which asks Unlocks about ownership. A key that no branch recognises is refused, so a new key
 * needs a branch here before players can set it.
 */
#include "backend/UserDataRules.h"

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Progression.h"
#include "backend/UserDataStore.h"

namespace backend {
namespace {

constexpr std::string_view UNLOCKED_PREFIX = "Unlocked_";

// Accepts any letter case; callers return "True" or "False" themselves, so "TRUE" is stored as
// "True".
bool ReadBool(const std::string& key, const std::string& value) {
    bool parsed = false;
    if (!UserDataStore::ParseBool(value, parsed))
        throw ScriptError(key + " must be True or False");
    return parsed;
}

}  // namespace

std::string UserDataRules::Check(const std::string& key, const std::string& value) const {
    if (key == "SelectedGun") {
        if (!GameConstants::IsGun(value))
            throw ScriptError("Unknown gun: " + value);
        if (!m_Unlocks.IsUnlocked(value))
            throw ScriptError("Gun is locked: " + value);
        return value;
    }
    // Must precede the split below, which would take "Unlocked" for the name of a power-up or gun.
    if (key.starts_with(UNLOCKED_PREFIX))
        return CheckUnlock(key.substr(UNLOCKED_PREFIX.size()), value);
    // Splits at the first underscore and leaves it in the suffix: "<Gun>_Slot1" becomes the gun
    // and "_Slot1".
    std::size_t separator = key.find('_');
    if (separator == std::string::npos)
        throw ScriptError("Key may not be set: " + key);
    std::string owner = key.substr(0, separator);
    std::string suffix = key.substr(separator);
    if (GameConstants::IsPowerup(owner))
        return CheckPowerupKey(owner, suffix, value);
    if (GameConstants::IsGun(owner))
        return CheckGunKey(owner, suffix, value);
    throw ScriptError("Key may not be set: " + key);
}

std::string UserDataRules::CheckPowerupKey(const std::string& powerup, const std::string& suffix,
                                           const std::string& value) const {
    std::string key = powerup + suffix;
    if (suffix == "_Equipped") {
        bool equipped = ReadBool(key, value);
        // Ownership matters only when equipping; taking off a locked power-up is allowed.
        if (equipped && !m_Unlocks.IsUnlocked(powerup))
            throw ScriptError("Powerup is locked: " + powerup);
        return equipped ? "True" : "False";
    }
    if (suffix == "_Boosted") {
        // Players can clear a boost but not set one, since that would bypass its payment.
        if (ReadBool(key, value))
            throw ScriptError("Boosts are bought with PurchasePowerupBoost");
        return "False";
    }
    throw ScriptError("Key may not be set: " + key);
}

std::string UserDataRules::CheckGunKey(const std::string& gun, const std::string& suffix,
                                       const std::string& value) const {
    const GunInfo* info = m_Context.seed.FindGun(gun);
    if (suffix == "_Skin") {
        // "Standard" is accepted before the gun's seed entry is needed, so it works even when info
        // is null.
        if (value == "Standard")
            return value;
        if (info == nullptr || info->FindSkin(value) == nullptr)
            throw ScriptError("Unknown skin: " + value);
        if (!m_Unlocks.OwnsSkin(gun, value))
            throw ScriptError("Skin is locked: " + value);
        return value;
    }
    if (suffix == "_Slot1" || suffix == "_Slot2" || suffix == "_Slot3") {
        if (value == "Standard")
            return value;
        // The slot number is the suffix's last digit: "_Slot2" gives '2' - '0' = 2. The option
        // must exist for that slot, not merely for the gun.
        const GunOption* option = info == nullptr ? nullptr : info->FindOption(suffix.back() - '0', value);
        if (option == nullptr)
            throw ScriptError("Unknown option for " + gun + suffix + ": " + value);
        if (!m_Unlocks.OwnsOption(gun, *option))
            throw ScriptError("Option is locked: " + value);
        return value;
    }
    throw ScriptError("Key may not be set: " + gun + suffix);
}

// Lets a player claim only what their level has already earned. With an unlock level of 5, a level
// 4 player is refused and a level 5 player gets "True".
std::string UserDataRules::CheckUnlock(const std::string& name, const std::string& value) const {
    std::string key = std::string(UNLOCKED_PREFIX) + name;
    if (!ReadBool(key, value))
        throw ScriptError("An unlock cannot be taken back: " + key);
    int playerLevel = m_Unlocks.PlayerLevel();
    std::optional<int> ladderLevel = Progression::LadderLevelOf(name);
    const LevelInfo* location = m_Context.seed.FindLevel(name);
    // An auto-unlockable location's own level replaces any ladder level. Other locations keep the
    // ladder's answer, and without one they must be bought.
    if (location != nullptr && location->autoUnlockable)
        ladderLevel = location->unlockLevel;
    if (!ladderLevel)
        throw ScriptError(name + " is not unlocked by level; buy it with PurchaseUnlock");
    if (playerLevel < *ladderLevel) {
        throw ScriptError(name + " unlocks at level " + std::to_string(*ladderLevel));
    }
    return "True";
}

}  // namespace backend
