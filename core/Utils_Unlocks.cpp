// Unlock and purchase questions on the user-data record.
#include <algorithm>
#include <array>

#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/GunCustomizationDescriptions.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

using Names = Constants::GunCustomizationDescriptions;

// Both gun and displayName must match for storedName to apply, so the same option name on another
// gun follows the general conversion.
struct StoredNameAlias {
    const char* gun;
    const char* displayName;
    const char* storedName;
};

// Slot options whose purchase flag was named before the display name settled. The stored names
// are part of the wire format and stay.
constexpr std::array<StoredNameAlias, 3> STORED_NAME_ALIASES{{
    {Constants::M4A1, Names::NAME_PIERCING_ROUNDS, "PieringRounds"},
    {Constants::FLAMETHROWER, Names::NAME_NAPALM_FUEL, "Napalm"},
    {Constants::FLAMETHROWER, Names::NAME_LN2_FUEL, "LiquidNitrogen"},
}};

}  // namespace

// The order counts: a name found on the level ladder never reaches the purchase lookup, which logs
// an error when the record has no flag for it.
bool Utils::IsUnlocked(const std::string& Unlockable) {
    return PlayerLevelLadder::HasUnlocked(Unlockable) || HasPurchasedUnlockable(Unlockable) ||
           IsSkinUnlocked(Unlockable);
}

bool Utils::HasPurchasedUnlockable(const std::string& Unlockable) {
    const bool* flag = UtilsFields::UserDataBool(Constants::UNLOCKED + Unlockable);
    if (!flag) {
        engine::Log::Error("Unable to find field: Unlocked_" + Unlockable + " in UnlockStats!");
        return false;
    }
    return *flag;
}

// A name containing STANDARD is always unlocked. Others must split at '_' into exactly two parts:
// "A_B" reads the flag "A_Unlocked_B". Any other shape, or a missing flag, answers false without
// logging.
bool Utils::IsSkinUnlocked(const std::string& Skin) {
    if (Skin.find(Constants::STANDARD) != std::string::npos)
        return true;
    std::vector<std::string> parts = engine::Split(Skin, '_');
    if (parts.size() != 2)
        return false;
    const bool* flag = UtilsFields::UserDataBool(parts[0] + "_Unlocked_" + parts[1]);
    return flag && *flag;
}

// An option is open by purchase or by gun level. The flag lookup needs the stored name, while the
// catalog is asked with the display name as given. Without a catalog or a listed level, only the
// purchase counts.
bool Utils::IsGunUnlockUnlocked(const std::string& Gun, const std::string& GunUnlock) {
    const bool* flag = UtilsFields::UserDataBool(Gun + "_Unlocked_" + GetGunUnlockStoredName(Gun, GunUnlock));
    if (flag && *flag)
        return true;
    GunCatalog* catalog = GunCatalog::Current();
    std::optional<int> unlockLevel = catalog ? catalog->FindOptionUnlockLevel(Gun, GunUnlock) : std::nullopt;
    return unlockLevel && GetGunLevel(Gun) >= *unlockLevel;
}

std::string Utils::ConvertGunUnlockDisplayNameToUnlockableName(const std::string& GunUnlockName) {
    std::string name = GunUnlockName;
    // Spaces and hyphens go, letter case stays: "Long-Range Scope" becomes "LongRangeScope".
    std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
    return name;
}

// Aliases are tried before the general conversion, which would otherwise build a flag name the
// saved record doesn't use.
std::string Utils::GetGunUnlockStoredName(const std::string& Gun, const std::string& GunUnlock) {
    for (const StoredNameAlias& alias : STORED_NAME_ALIASES) {
        if (Gun == alias.gun && GunUnlock == alias.displayName)
            return alias.storedName;
    }
    return ConvertGunUnlockDisplayNameToUnlockableName(GunUnlock);
}

// The tiers split at 5 and 8: levels up to 4 cost the first tier, 5 to 7 the second, 8 and above
// the third.
int Utils::CalculateCostForGunUnlock(int autoUnlockAtLevel) {
    if (autoUnlockAtLevel < 5)
        return Constants::FIRST_TIER_GUN_SLOT_UNLOCK_COST;
    if (autoUnlockAtLevel < 8)
        return Constants::SECOND_TIER_GUN_SLOT_UNLOCK_COST;
    return Constants::THIRD_TIER_GUN_SLOT_UNLOCK_COST;
}

bool Utils::HasSpent5Dollars() {
    // The answer rests on this one flag; no amount is added up here.
    return GlobalGameVariables::Instance().UserData.Unlocked_FreeVideoTokens;
}

int Utils::GetCurrencyAmount() {
    return GlobalGameVariables::Instance().Currency;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
