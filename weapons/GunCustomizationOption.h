#pragma once
// One option of a gun's customization slot. Options are shared by the gun configuration and every
// copy made from it; IsEquipped is the one value changed at run time (from the user data and when
// the player equips an option).

#include <memory>
#include <string>
#include <vector>

#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {

class GunCustomizationOption {
public:
    using ModifierPtr = std::shared_ptr<Dunmarch::Guns::Modifiers::GunModifierScriptableObject>;

    GunCustomizationOption() = default;
    GunCustomizationOption(std::string name, std::string description, std::vector<ModifierPtr> modifiers,
                           bool isEquipped = false);
    GunCustomizationOption(std::string name, std::string description, ModifierPtr modifier,
                           bool isEquipped = false);
    GunCustomizationOption(int unlockLevel, std::string name, std::string description,
                           std::vector<ModifierPtr> modifiers, bool isEquipped = false);
    GunCustomizationOption(int unlockLevel, std::string name, std::string description, ModifierPtr modifier,
                           bool isEquipped = false);

    // Same values with a copied modifier list (the modifiers themselves are shared).
    std::shared_ptr<GunCustomizationOption> Clone() const;

    // Display name; also the value stored under the gun's "_Slot1".."_Slot3" keys.
    std::string Name;
    std::string Description;
    bool IsEquipped = false;
    // Gun level that unlocks it.
    int UnlockLevel = 0;
    // Applied in order; an empty entry is a configuration error reported when applied.
    std::vector<ModifierPtr> Modifiers;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model::Guns
