#pragma once
// Sits on a card (gun, power-up, skin) and decides whether its lock overlay shows; sets the overlay
// up from the level ladder or from a given level. SkinUnlockedChecker does the same for skins,
// whose levels are the customized gun's.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class LockOverlay;
class MainMenu2;

class GunLockedChecker : public engine::Component {
    DUNMARCH_COMPONENT(GunLockedChecker)
public:
    // Used when the thing is not auto-unlockable.
    int LevelAvailableToUnlockAt = 30;
    // Look the level up in the level ladder.
    bool IsAutoUnlockable = true;
    // Gun or power-up name, or skin key.
    std::string Unlockable;
    engine::SceneEvent PostUnlockAction;
    // The object carrying the LockOverlay.
    engine::Handle<engine::GameObject> LockedOverlay;
    engine::Handle<BuyMoreCurrencyModal> BuyMoneyModal;
    engine::Handle<UI::MainMenu2> mainMenu;
    // Found when started.
    engine::Handle<LockOverlay> Unlocker;

    virtual void SetUnlockedStatus();
    virtual void SetLevel(int level);

protected:
    void OnStart() override;
    // The start step, run early when a set-up comes first; false without an overlay.
    bool EnsureUnlocker();
    void SetOverlayActive(bool active);
};

class SkinUnlockedChecker : public GunLockedChecker {
    DUNMARCH_COMPONENT(SkinUnlockedChecker)
public:
    int MinGunLevelRequiredToUnlock = 10;
    // The "equipped" marker.
    engine::Handle<engine::Image> SelectedImage;

    void SetUnlockedStatus() override;
    void SetLevel(int level) override;
    void SetSelected(bool Selected);
};

}  // namespace QuarnSoftware::Dunmarch::UI
