#pragma once
// The page on which the six classic power-ups are equipped (no limit on how many) and the choice is
// saved to the backend. Its operations are bound to its controls and page events in the scene.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class GunLockedChecker;
class MainMenu2;

class CustomizePowerupsMenu : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(CustomizePowerupsMenu)
public:
    engine::Handle<engine::Image> HealthPowerupEquippedIcon;
    engine::Handle<engine::Image> DoubleDamagePowerupEquippedIcon;
    engine::Handle<engine::Image> DoubleExperiencePowerupEquippedIcon;
    engine::Handle<engine::Image> GrenadePowerupEquippedIcon;
    engine::Handle<engine::Image> RapidFirePowerupEquippedIcon;
    engine::Handle<engine::Image> InvulnerabilityPowerupEquippedIcon;
    std::vector<engine::Handle<GunLockedChecker>> UnlockableCheckers;
    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<BuyMoreCurrencyModal> Modal;
    bool ChangesMade = false;

    void ToggleHealthPowerup();
    void ToggleDamagePowerup();
    void ToggleExperiencePowerup();
    void ToggleGrenadePowerup();
    void ToggleRapidFirePowerup();
    void ToggleInvulnerabilityPower();
    void UpdatePlayFab();
    void Unlock(const std::string& key);
    void SetupUnlockedStatus();
    void SetupEquippedStatus();
    static bool IsEquipped(const std::string& key);

protected:
    void OnCreate() override;

private:
    void Toggle(const std::string& key);
};

}  // namespace QuarnSoftware::Dunmarch::UI
