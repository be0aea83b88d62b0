#pragma once
// The skins of one gun. A skin's name is the value stored under the gun's "_Skin" key; its
// unlockable name is gun + "_" + skin name.

#include <memory>
#include <string>
#include <vector>

#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

class SkinConfigScriptableObject {
public:
    enum class UnlockTier { LOW = 0, MID = 1, HIGH = 2 };

    class SkinConfig {
    public:
        std::string SkinName;
        std::string Description;
        bool IsAutoUnlockable = false;
        int UnlockLevel = 0;
        // Applied after the slot options' modifiers, in order.
        std::vector<std::shared_ptr<Modifiers::GunModifierScriptableObject>> Modifiers;
        // Picture resource path.
        std::string SkinIcon;
        // Prices the skin in the menus.
        UnlockTier Tier = UnlockTier::LOW;

        static const engine::TypeInfo& StaticType();
    };

    // A new set with the same gun and only the auto-unlocked "Standard" skin.
    std::shared_ptr<SkinConfigScriptableObject> Create() const;

    std::string GunName;
    std::vector<SkinConfig> SkinConfigs;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns
