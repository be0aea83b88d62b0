#pragma once
// The per-gun customization page for GlobalGameVariables::CustomizeGun: icon,
// title, level bar, stat bars, the three customization slots as an accordion
// and the skins panel. Slot choices live in the in-memory user data until
// UpdatePlayFab sends them; a skin choice is sent at once (SkinsPanel).

#include <array>
#include <string>

#include "core/LevelProgressBar.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CustomizationSlot.h"
#include "menus/GunStatsProgressBars.h"
#include "menus/IconProvider.h"
#include "menus/SkinsPanel.h"
#include "online/PlayFabInterface.h"
#include "ui_toolkit/Page.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::UI {

class CustomizeGunMenu : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(CustomizeGunMenu)
public:
    static constexpr const char* SLOT_KEY_FORMAT = "{0}_Slot{1}";

    // The gun shown; taken from GlobalGameVariables::CustomizeGun by Setup.
    std::string Gun;
    // Accuracy, ammunition type and fire mode.
    engine::Handle<CustomizationSlot> Slot1;
    engine::Handle<CustomizationSlot> Slot2;
    engine::Handle<CustomizationSlot> Slot3;
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Image> GunImage;
    engine::Handle<Dunmarch::UI::LevelProgressBar> LevelProgressBar;
    engine::Handle<SkinsPanel> SkinPanel;
    engine::Handle<Guns::UI::GunStatsProgressBars> ProgressBars;
    // Looked up when started.
    engine::Handle<UI::IconProvider> IconProvider;
    engine::Handle<Guns::GunHolder> GunHolder;
    // The slot whose header is highlighted; empty when none.
    engine::Handle<CustomizationSlot> ActiveSlot;
    std::string CUSTOMIZATION = " Customization";

    void Setup();
    void UpdatePlayFab();
    void OnPopPage();

protected:
    void OnStart() override;

private:
    std::array<CustomizationSlot*, 3> Slots() const;
    // The start step, run early when the page is set up before its first frame.
    void EnsureStarted();
    void HandleClick(CustomizationSlot* slot);
    void HandleOptionSelect(CustomizationSlot* slot);
    void SetGunIcon();
    void SetupSlots();
    static void HandlePlayFabResponse(const Social::Playfab::PlayFabInterface::Response& response);
    bool m_Started = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI
