#pragma once
// The icons of guns, power-ups and gun customization options, loaded once for the whole run and
// looked up by name (the entry whose Name equals the wanted name exactly).
//
// Each list is a text resource of names separated by commas; each name's sprite is loaded from the
// list's sprite folder. Entries fill in the order the sprite loads complete, so failed loads leave
// empty entries at the end.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "menus/NamedIcon.h"

namespace QuarnSoftware::Dunmarch::UI {

class IconProvider : public engine::Component {
    DUNMARCH_COMPONENT(IconProvider)
public:
    static constexpr const char* GUN_LIST = "sprites/GunList";
    static constexpr const char* POWERUP_LIST = "sprites/AllPowerups";
    static constexpr const char* GUN_CUSTOMIZATION_LIST = "sprites/GunCustomizationIconList";
    static constexpr const char* GUN_ICON_PATH = "sprites/GunIcons/{0}";
    static constexpr const char* POWERUP_ICON_PATH = "sprites/Powerups/Icons/{0}";
    static constexpr const char* GUN_CUSTOMIZATION_ICON_PATH = "sprites/CustomizationIcons/{0}";

    std::vector<Model::NamedIcon> GunIcons;
    std::vector<Model::NamedIcon> PowerupIcons;
    std::vector<Model::NamedIcon> GunCustomizationIcons;

    // The entry named name exactly; nullptr when none.
    static const Model::NamedIcon* Find(const std::vector<Model::NamedIcon>& icons, const std::string& name);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct IconList {
        std::vector<Model::NamedIcon> IconProvider::*icons;
        const char* listPath;
        const char* spritePath;
        const char* missingError;
        const char* exceptionPrefix;
    };

    void LoadList(const IconList& list);
    void StartSpriteLoads(const IconList& list, const std::string& names);
};

}  // namespace QuarnSoftware::Dunmarch::UI
