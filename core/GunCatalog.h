#pragma once
// What the unlock and loadout rules ask of the gun configurations in GlobalGameVariables::AllGuns.
// The gun records live in a folder above this one, so the weapons library answers through this
// interface and installs its answerer when it publishes the guns. With none installed, every gun
// counts as missing. Main thread only.

#include <optional>
#include <string>

#include "core/SlotType.h"

namespace QuarnSoftware::Dunmarch::Utility {

class GunCatalog {
public:
    enum class EquipResult { Equipped, NoSuchGun, NoSuchSlot };

    virtual ~GunCatalog() = default;

    // Unlock level (gun level) of the first option of that gun, over its slots in order, whose
    // Name equals `option` exactly; nullopt when the gun or the option is missing.
    virtual std::optional<int> FindOptionUnlockLevel(const std::string& gun,
                                                     const std::string& option) const = 0;

    // In the gun's slot of that kind, marks exactly the options named `option` as equipped
    // (none when no option has that name).
    virtual EquipResult EquipSlotOption(const std::string& gun, Model::Guns::SlotType slot,
                                        const std::string& option) = 0;

    // Not owned; nullptr uninstalls.
    static void Install(GunCatalog* catalog);
    static GunCatalog* Current();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
