/*
 * Decides whether an item is locked and passes the item, level and follow-up action to the
 * LockOverlay that displays the lock. SetUnlockedStatus sets the overlay's visibility, picks the
 * level that applies and hands it to the virtual SetLevel. Both classes go through EnsureUnlocker
 * before configuring the overlay, so a set-up works whether or not the start step has run. The
 * skin variant asks for the skin's own unlock state and settles visibility again inside SetLevel.
 */
#include "menus/GunLockedChecker.h"

#include "core/GlobalGameVariables.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/LockOverlay.h"
#include "menus/MainMenu2.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Utils;

const engine::TypeInfo& GunLockedChecker::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GunLockedChecker, engine::Component>("GunLockedChecker", [](auto& t) {
            t.Field("LevelAvailableToUnlockAt", &GunLockedChecker::LevelAvailableToUnlockAt)
                .Field("IsAutoUnlockable", &GunLockedChecker::IsAutoUnlockable)
                .Field("Unlockable", &GunLockedChecker::Unlockable)
                .Field("PostUnlockAction", &GunLockedChecker::PostUnlockAction)
                .Field("LockedOverlay", &GunLockedChecker::LockedOverlay)
                .Field("BuyMoneyModal", &GunLockedChecker::BuyMoneyModal)
                .Field("mainMenu", &GunLockedChecker::mainMenu)
                .Method("SetUnlockedStatus", &GunLockedChecker::SetUnlockedStatus);
        });
    return type;
}

// SetUnlockedStatus is bound on the base type; being virtual, it reaches the skin override without
// a second entry.
const engine::TypeInfo& SkinUnlockedChecker::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SkinUnlockedChecker, GunLockedChecker>(
        "SkinUnlockedChecker", [](auto& t) {
            t.Field("MinGunLevelRequiredToUnlock", &SkinUnlockedChecker::MinGunLevelRequiredToUnlock)
                .Field("SelectedImage", &SkinUnlockedChecker::SelectedImage);
        });
    return type;
}

void GunLockedChecker::OnStart() {
    EnsureUnlocker();
}

bool GunLockedChecker::EnsureUnlocker() {
    // Once the overlay is found, later calls stop here, so changes made afterwards to
    // BuyMoneyModal or mainMenu do not reach it.
    if (Unlocker.Get())
        return true;
    engine::GameObject* overlayObject = LockedOverlay.Get();
    LockOverlay* overlay = overlayObject ? overlayObject->GetComponent<LockOverlay>() : nullptr;
    if (!overlay) {
        engine::Log::Error(GetGameObject().Name() + " has no LockOverlay on its LockedOverlay");
        return false;
    }
    Unlocker = overlay;
    overlay->BuyMoneyModal = BuyMoneyModal;
    overlay->MainMenu = mainMenu;
    return true;
}

void GunLockedChecker::SetOverlayActive(bool active) {
    if (engine::GameObject* overlay = LockedOverlay.Get())
        overlay->SetActive(active);
}

void GunLockedChecker::SetUnlockedStatus() {
    const bool locked = !Utils::IsUnlocked(Unlockable);
    // Done before looking for the LockOverlay component, so the overlay object is shown or hidden
    // correctly even if that component is absent.
    SetOverlayActive(locked);
    if (!EnsureUnlocker())
        return;
    Unlocker->UnlockItem = Unlockable;
    if (!locked)
        return;
    // With the default of 30, an item that is not auto-unlockable gets SetLevel(30) and the ladder
    // is not consulted.
    if (!IsAutoUnlockable) {
        SetLevel(LevelAvailableToUnlockAt);
        return;
    }
    const int level = PlayerLevelLadder::GetUnlockLevel(Unlockable);
    // A negative level means the ladder has no entry. The overlay stays visible, since the item is
    // locked, but no level is set on it.
    if (level < 0) {
        engine::Log::Warning("Trying to setup unlock status of " + Unlockable +
                             " but it is not in the list of auto unlockable items! This is a configuration "
                             "issue that will lead to improper display");
        return;
    }
    SetLevel(level);
}

// Can also be called directly with a level of the caller's choice, so it fills in the item and
// flags itself. It leaves the overlay's visibility alone, unlike the skin override.
void GunLockedChecker::SetLevel(int level) {
    if (!EnsureUnlocker())
        return;
    LockOverlay& overlay = *Unlocker;
    overlay.UnlockItem = Unlockable;
    overlay.IsAutoUnlockable = IsAutoUnlockable;
    overlay.PostUnlockAction = PostUnlockAction;
    // The same number is presented in two ways: as the level where the item unlocks by itself, or
    // as the level from which it can be unlocked.
    if (IsAutoUnlockable)
        overlay.SetUnlockAtLevel(level);
    else
        overlay.SetAvailableToUnlockAtLevel(level);
}

void SkinUnlockedChecker::SetUnlockedStatus() {
    const bool locked = !Utils::IsSkinUnlocked(Unlockable);
    SetOverlayActive(locked);
    // An unlocked skin needs no set-up, only a hidden overlay. For a locked one, SetLevel has the
    // last word on visibility.
    if (locked)
        SetLevel(MinGunLevelRequiredToUnlock);
}

// The auto-unlockable case depends on CustomizeGun, which GunCard::Customize writes, so the gun
// must be chosen before this runs and the call repeated when it changes.
void SkinUnlockedChecker::SetLevel(int level) {
    if (!EnsureUnlocker())
        return;
    LockOverlay& overlay = *Unlocker;
    overlay.IsAutoUnlockable = IsAutoUnlockable;
    overlay.PostUnlockAction = PostUnlockAction;
    overlay.SetAvailableToUnlockAtLevel(level);
    if (IsAutoUnlockable)
        SetOverlayActive(level >= Utils::GetGunLevel(Utility::GlobalGameVariables::Instance().CustomizeGun));
    else
        SetOverlayActive(!Utils::IsSkinUnlocked(Unlockable));
}

void SkinUnlockedChecker::SetSelected(bool Selected) {
    if (engine::Image* image = SelectedImage.Get())
        image->GetGameObject().SetActive(Selected);
}

}  // namespace QuarnSoftware::Dunmarch::UI
