#pragma once
// The gun catalogue: every gun configuration, sorted and published into
// GlobalGameVariables::AllGuns, where the unlock and loadout rules find a gun's slots through the
// GunCatalog interface that this class answers. The scene's gun holder publishes its list once per
// process; tests publish their own.

#include <memory>
#include <vector>

#include "core/GunCatalog.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

class AllGunsCatalog : public Utility::GunCatalog {
public:
    using GunList = std::vector<std::shared_ptr<GunScriptableObject>>;

    // The catalogue order: smaller UnlockLevel first; at equal levels auto-unlocked guns first;
    // otherwise equal. Negative, zero or positive.
    static int Compare(const GunScriptableObject& x, const GunScriptableObject& y);

    // Sorts the guns (stable, by Compare), makes them GlobalGameVariables::AllGuns and installs
    // the catalogue for the rules.
    static void Publish(GunList guns);

    // The first gun of AllGuns with that Name, or nullptr.
    static std::shared_ptr<GunScriptableObject> FindGun(const std::string& name);

    std::optional<int> FindOptionUnlockLevel(const std::string& gun,
                                             const std::string& option) const override;
    EquipResult EquipSlotOption(const std::string& gun, Model::Guns::SlotType slot,
                                const std::string& option) override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
