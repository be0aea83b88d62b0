/*
 * Publishes the game's guns as a sorted global list and answers lookups by name against it.
 * Publish stores the list and installs the catalog object through which other code asks for unlock
 * levels or equips options. Lookups read the global list at each call, so they follow whatever was
 * published last.
 */
#include "weapons/AllGunsCatalog.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"

namespace QuarnSoftware::Dunmarch::Guns {

// Lower unlock level first, then automatic unlocks ahead of the rest at the same level: a level 3
// automatic gun precedes a plain level 3 gun, which precedes any level 5 gun.
int AllGunsCatalog::Compare(const GunScriptableObject& x, const GunScriptableObject& y) {
    if (x.UnlockLevel != y.UnlockLevel)
        return x.UnlockLevel < y.UnlockLevel ? -1 : 1;
    if (x.AutoUnlock != y.AutoUnlock)
        return x.AutoUnlock ? -1 : 1;
    return 0;
}

void AllGunsCatalog::Publish(GunList guns) {
    // Empty entries must go before sorting, because the comparison dereferences both sides. The
    // stable sort keeps guns that compare equal in the order given.
    std::erase(guns, nullptr);
    std::stable_sort(guns.begin(), guns.end(),
                     [](const auto& x, const auto& y) { return Compare(*x, *y) < 0; });
    Utility::GlobalGameVariables::Instance().AllGuns = std::move(guns);
    // Static, so the installed pointer stays valid after this function returns and a second
    // Publish installs the same object.
    static AllGunsCatalog catalog;
    Utility::GunCatalog::Install(&catalog);
}

std::shared_ptr<GunScriptableObject> AllGunsCatalog::FindGun(const std::string& name) {
    for (const auto& gun : Utility::GlobalGameVariables::Instance().AllGuns) {
        if (gun && gun->Name == name)
            return gun;
    }
    return nullptr;
}

std::optional<int> AllGunsCatalog::FindOptionUnlockLevel(const std::string& gun,
                                                         const std::string& option) const {
    std::shared_ptr<GunScriptableObject> config = FindGun(gun);
    if (!config)
        return std::nullopt;
    // Slots are searched in order and the first option with the name wins. An unknown gun and an
    // unknown option both give an empty result.
    for (const SlotModifierMap& slot : config->CustomizationOptions) {
        for (const auto& candidate : slot.Options) {
            if (candidate && candidate->Name == option)
                return candidate->UnlockLevel;
        }
    }
    return std::nullopt;
}

Utility::GunCatalog::EquipResult AllGunsCatalog::EquipSlotOption(const std::string& gun,
                                                                 Model::Guns::SlotType slot,
                                                                 const std::string& option) {
    std::shared_ptr<GunScriptableObject> config = FindGun(gun);
    if (!config)
        return EquipResult::NoSuchGun;
    auto found = std::find_if(config->CustomizationOptions.begin(), config->CustomizationOptions.end(),
                              [slot](const SlotModifierMap& map) { return map.Slot == slot; });
    if (found == config->CustomizationOptions.end())
        return EquipResult::NoSuchSlot;
    // One pass sets the named option and clears the others in this slot, so the previous choice
    // need not be known. Other slots keep theirs.
    for (const auto& candidate : found->Options) {
        if (candidate)
            candidate->IsEquipped = candidate->Name == option;
    }
    return EquipResult::Equipped;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
