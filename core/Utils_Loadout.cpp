// Equipped gun, skins, slot options and power-ups. Changes are in memory only; the backend keeps
// the authoritative copy.
#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

using Model::Guns::SlotType;

// The default branch makes an out-of-range number usable: slot 0 or 7 customizes Accuracy instead
// of failing.
SlotType SlotTypeOfNumber(int slot) {
    switch (slot) {
        case 2:
            return SlotType::AmmoType;
        case 3:
            return SlotType::FireMode;
        default:
            return SlotType::Accuracy;
    }
}

// Checking the name first keeps a non-power-up from reaching some other field that happens to
// match name plus suffix. Null stands for both an unknown power-up and a missing field.
const bool* PowerupFlag(const std::string& powerup, const char* suffix) {
    return UtilsFields::IsPowerupName(powerup) ? UtilsFields::UserDataBool(powerup + suffix) : nullptr;
}

}  // namespace

// A read that can also write. If "Minigun" is selected but locked, SelectedGun is reset to the
// Glock, so code reading the field directly afterwards sees the same gun. An empty selection
// counts as the Glock but stays empty in the record unless the unlock check fails.
std::string Utils::GetEquippedGun() {
    std::string& selected = GlobalGameVariables::Instance().UserData.SelectedGun;
    std::string gun = selected.empty() ? std::string(Constants::GLOCK) : selected;
    if (!IsUnlocked(gun)) {
        selected = Constants::GLOCK;
        return Constants::GLOCK;
    }
    return gun;
}

// Stores the name unchecked; an unknown or locked gun is only caught by the next GetEquippedGun.
void Utils::SetEquippedGun(const std::string& Gun) {
    GlobalGameVariables::Instance().UserData.SelectedGun = Gun;
}

// The standard skin is used only when the gun has no skin field. An empty stored skin is returned
// as it is.
std::string Utils::GetEquippedGunSkin(const std::string& Gun) {
    const std::string* skin = UtilsFields::UserDataString(engine::Format(Constants::GUN_SKIN_KEY, Gun));
    return skin ? *skin : engine::Format(Constants::GUN_STANDARD_SKIN, Gun);
}

// False means the gun has no skin field and nothing was changed. The unlock flags are not
// consulted.
bool Utils::SetGunSkin(const std::string& Gun, const std::string& Skin) {
    std::string* field = UtilsFields::UserDataString(engine::Format(Constants::GUN_SKIN_KEY, Gun));
    if (!field)
        return false;
    *field = Skin;
    return true;
}

bool Utils::IsSkinEquipped(const std::string& Gun, const std::string& Skin) {
    std::string key = engine::Format(Constants::GUN_SKIN_KEY, Gun);
    const std::string* field = UtilsFields::UserDataString(key);
    if (!field)
        return false;
    // Without this case an empty field would equal an empty Skin argument and count as equipped.
    if (field->empty()) {
        engine::Log::Error("Unable to read " + key + " from user data!");
        return false;
    }
    return *field == Skin;
}

void Utils::SetGunSlotCustomization(const std::string& Gun, int Slot, const std::string& Customization) {
    GunCatalog* catalog = GunCatalog::Current();
    // With no current catalog the call is reported as an unknown gun, so that log line can also
    // mean the catalog is not set up yet.
    GunCatalog::EquipResult result =
        catalog ? catalog->EquipSlotOption(Gun, SlotTypeOfNumber(Slot), Customization)
                : GunCatalog::EquipResult::NoSuchGun;
    if (result == GunCatalog::EquipResult::NoSuchGun) {
        engine::Log::Error("Unable to set slot " + std::to_string(Slot) + " of " + Gun + " to " +
                           Customization + ": no such gun");
    } else if (result == GunCatalog::EquipResult::NoSuchSlot) {
        engine::Log::Error("Unable to set slot " + std::to_string(Slot) + " of " + Gun + " to " +
                           Customization + ": the gun has no such slot");
    }
}

bool Utils::IsEquipped(const std::string& Powerup) {
    const bool* flag = PowerupFlag(Powerup, Constants::EQUIPPED);
    return flag && *flag;
}

bool Utils::IsBoosted(const std::string& Powerup) {
    const bool* flag = PowerupFlag(Powerup, Constants::BOOSTED);
    return flag && *flag;
}

// The result follows the order of ALL_POWERUPS, not the order in which they were equipped.
std::vector<std::string> Utils::GetEquippedPowerups() {
    std::vector<std::string> equipped;
    for (const char* powerup : Constants::ALL_POWERUPS) {
        if (IsEquipped(powerup))
            equipped.emplace_back(powerup);
    }
    return equipped;
}

void Utils::SetBoosted(const std::string& Powerup, bool Value) {
    // Looks the field up directly because PowerupFlag hands out read-only pointers.
    bool* flag = UtilsFields::UserDataBool(Powerup + Constants::BOOSTED);
    if (!flag) {
        engine::Log::Error("Unable to boost powerup because it's not in UserData: " + Powerup +
                           Constants::BOOSTED);
        return;
    }
    *flag = Value;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
