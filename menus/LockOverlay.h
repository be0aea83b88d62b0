#pragma once
// The lock shown over anything not yet unlocked (gun, power-up, level, skin, customization option):
// it says when the thing unlocks and offers to buy it at once with GP. SkinLockOverlay and
// GunSlotLockOverlay judge levels by the gun being customized (GlobalGameVariables::CustomizeGun).
//
// A purchase runs Unlock -> PurchaseUnlock -> user data -> statistics -> currency ->
// DisableAudioSource; the "Unlocking" loading page stays up for the whole chain.
// Owners set UnlockItem, IsAutoUnlockable, UnlockCost, BuyMoneyModal, MainMenu and
// PostUnlockAction before the set-up operations.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class MainMenu2;

class LockOverlay : public engine::Component {
    DUNMARCH_COMPONENT(LockOverlay)
public:
    static constexpr const char* DISABLE_AUDIO_SOURCE = "DisableAudioSource";
    static constexpr int AUTO_UNLOCK_COST = 1500;
    // Buying opens this many levels before the automatic unlock.
    static constexpr int BUY_LEVELS_EARLY = 5;

    // "Gun:Option", "Gun_Skin", or a gun, power-up or level name.
    std::string UnlockItem;
    engine::Handle<engine::Text> UnlockText;
    engine::Handle<engine::Text> ButtonText;
    engine::Handle<engine::Button> UnlockButton;
    engine::Handle<engine::Text> UnlockableAtText;
    bool IsAutoUnlockable = false;
    int RequiredLevelOrAutoUnlockLevel = 30;
    // GP.
    int UnlockCost = AUTO_UNLOCK_COST;
    engine::Handle<BuyMoreCurrencyModal> BuyMoneyModal;
    engine::Handle<UI::MainMenu2> MainMenu;
    // The own object's; plays the unlock sound.
    engine::Handle<engine::AudioSource> AudioSource;
    engine::SceneEvent PostUnlockAction;

    virtual void SetAvailableToUnlockAtLevel(int level);
    // Nothing here; the gun-slot variant sets itself up from the customized gun.
    virtual void SetUnlockAtLevel(int level, const std::string& Gun);
    virtual void Unlock();
    // Auto-unlock by player level.
    void SetUnlockAtLevel(int level);

    // The user-data field a successful purchase of item sets (see the grammar above).
    static std::string UnlockedFieldName(const std::string& item);

protected:
    void OnCreate() override;
    // Whether the level the variant compares against has reached level.
    virtual bool HasReachedLevel(int level) const;
    virtual bool IsSkinPurchase() const { return false; }
    // The shared tail of the set-ups: button label and status line; false (logged) without a label.
    bool WriteTexts(int level);
    static void SetShown(engine::Component* component, bool shown);

private:
    void HandlePurchase(bool success, const std::string& errorMessage);
    void RefreshAfterPurchase();
    void FinishUnlock();
    void DisableAudioSource();
};

class SkinLockOverlay : public LockOverlay {
    DUNMARCH_COMPONENT(SkinLockOverlay)
public:
    void SetAvailableToUnlockAtLevel(int level) override;
    void Unlock() override;

protected:
    bool HasReachedLevel(int level) const override;
    bool IsSkinPurchase() const override { return true; }
};

class GunSlotLockOverlay : public LockOverlay {
    DUNMARCH_COMPONENT(GunSlotLockOverlay)
public:
    using LockOverlay::SetUnlockAtLevel;
    void SetUnlockAtLevel(int level, const std::string& Gun) override;

protected:
    bool HasReachedLevel(int level) const override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
