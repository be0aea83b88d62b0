#pragma once
// One card of the gun list: name, icon, stat bars, the gun's level, an equipped marker and a lock.
// Its buttons (bound in the card's template) equip the gun or open its customization page.

#include <functional>
#include <string>

#include "core/LevelProgressBar.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GunLockedChecker.h"
#include "menus/GunStatsProgressBars.h"

namespace QuarnSoftware::Dunmarch::Guns::UI {

class GunCard : public engine::Component {
    DUNMARCH_COMPONENT(GunCard)
public:
    using ClickCallback = std::function<void()>;
    using EquipCallback = std::function<void(const std::string& GunName)>;

    // Set when the card is created.
    std::string GunName;
    engine::Handle<GunStatsProgressBars> ProgressBars;
    engine::Handle<Dunmarch::UI::LevelProgressBar> LevelProgressBar;
    engine::Handle<engine::Image> EquippedIcon;
    engine::Handle<Dunmarch::UI::GunLockedChecker> GunLockedChecker;
    engine::Handle<engine::Text> GunNameText;
    engine::Handle<engine::Image> GunIcon;
    engine::Event<> OnCustomizeClick;
    engine::Event<const std::string&> OnEquipClick;

    // Makes the gun the one to customize, then tells the page.
    void Customize();
    // Equips the gun in the in-memory user data, then tells the page.
    void Equip();
    void UpdateEquipped();
    void SetLevelProgress();
};

}  // namespace QuarnSoftware::Dunmarch::Guns::UI
