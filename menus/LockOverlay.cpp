/*
 * Sets up a lock's labels and buy button from level rules, then carries a purchase through the
 * backend and back to the menu. The set-up methods store the level and price first and let
 * WriteTexts print them, so Unlock later charges against the same UnlockCost the button shows.
 * Unlock either asks the player to get more currency or puts up a loading page, which stays until
 * the purchase fails or the refresh and unlock sound are done. Subclasses change the level being
 * compared and the kind of purchase through virtual hooks, while the purchase flow itself stays in
 * the base class.
 */
#include "menus/LockOverlay.h"

#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Utils;

namespace {

constexpr const char* UNLOCK_NOW = "Unlock Now ({0})";
constexpr const char* UNLOCKS_AT = "Unlocks at level {0}";
// Filled with the early-buy level by SetUnlockAtLevel and with the full level by
// SetAvailableToUnlockAtLevel.
constexpr const char* UNLOCKABLE_AT = "Unlockable at level {0}";
constexpr const char* LOCKED = "Locked";
constexpr const char* UNLOCKING = "Unlocking";

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get())
        label->SetText(value);
}

}  // namespace

const engine::TypeInfo& LockOverlay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LockOverlay, engine::Component>("LockOverlay", [](auto& t) {
            t.Field("UnlockItem", &LockOverlay::UnlockItem)
                .Field("UnlockText", &LockOverlay::UnlockText)
                .Field("ButtonText", &LockOverlay::ButtonText)
                .Field("UnlockButton", &LockOverlay::UnlockButton)
                .Field("UnlockableAtText", &LockOverlay::UnlockableAtText)
                .Field("IsAutoUnlockable", &LockOverlay::IsAutoUnlockable)
                .Field("RequiredLevelOrAutoUnlockLevel", &LockOverlay::RequiredLevelOrAutoUnlockLevel)
                .Field("UnlockCost", &LockOverlay::UnlockCost)
                .Field("BuyMoneyModal", &LockOverlay::BuyMoneyModal)
                .Field("MainMenu", &LockOverlay::MainMenu)
                .Field("PostUnlockAction", &LockOverlay::PostUnlockAction)
                .Method("Unlock", &LockOverlay::Unlock);
        });
    return type;
}

const engine::TypeInfo& SkinLockOverlay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SkinLockOverlay, LockOverlay>("SkinLockOverlay", [](auto&) {});
    return type;
}

const engine::TypeInfo& GunSlotLockOverlay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GunSlotLockOverlay, LockOverlay>("GunSlotLockOverlay", [](auto&) {});
    return type;
}

std::string LockOverlay::UnlockedFieldName(const std::string& item) {
    // The colon is tried first, so an item containing both marks splits at the colon. "Gun:Option"
    // becomes "Gun_Unlocked_Option" and "Gun_Skin" becomes "Gun_Unlocked_Skin"; a name with
    // neither gets the UNLOCKED prefix. Only the first occurrence splits, and the rest of the name
    // is kept whole.
    std::size_t split = item.find(':');
    if (split == std::string::npos)
        split = item.find('_');
    if (split == std::string::npos)
        return Utility::Constants::UNLOCKED + item;
    return item.substr(0, split) + "_Unlocked_" + item.substr(split + 1);
}

void LockOverlay::OnCreate() {
    AudioSource = GetGameObject().GetComponent<engine::AudioSource>();
    if (engine::AudioSource* audio = AudioSource.Get()) {
        // The source stays disabled until a purchase succeeds; HandlePurchase enables it and
        // DisableAudioSource turns it off again.
        audio->PlayOnAwake = false;
        audio->SetEnabled(false);
    }
}

bool LockOverlay::HasReachedLevel(int level) const {
    return Utils::GetPlayerLevel() >= level;
}

void LockOverlay::SetShown(engine::Component* component, bool shown) {
    // Switches the component's whole game object, so a button's children disappear along with it.
    if (component)
        component->GetGameObject().SetActive(shown);
}

bool LockOverlay::WriteTexts(int level) {
    // The button label is required: without it neither text is written, and the false result lets
    // a caller skip its own text changes. A missing UnlockText, by contrast, is passed over
    // silently by SetText.
    if (!ButtonText.Get()) {
        engine::Transform* parent = GetGameObject().GetTransform().Parent();
        engine::Log::Error(GetGameObject().Name() + " does not have UnlockText hooked up. Parent name: " +
                           (parent ? parent->GetGameObject().Name() : std::string()));
        return false;
    }
    SetText(ButtonText, engine::Format(UNLOCK_NOW, UnlockCost));
    SetText(UnlockText, IsAutoUnlockable ? engine::Format(UNLOCKS_AT, level) : std::string(LOCKED));
    return true;
}

void LockOverlay::SetUnlockAtLevel(int level) {
    // Uses the player level directly and not HasReachedLevel, so a subclass's gun level has no
    // effect on this overload.
    const int playerLevel = Utils::GetPlayerLevel();
    if (playerLevel >= level)
        GetGameObject().SetActive(false);
    RequiredLevelOrAutoUnlockLevel = level;
    // Auto-unlockable items have a fixed price, which replaces whatever cost the owner set. This
    // must come before WriteTexts, which prints the cost on the button.
    if (IsAutoUnlockable)
        UnlockCost = AUTO_UNLOCK_COST;
    // For level 20, player level 14 gives 19, so the button is hidden and the text reads
    // "Unlockable at level 15". Player level 15 gives 20 and shows the button.
    const bool canBuy = playerLevel + BUY_LEVELS_EARLY >= level;
    SetShown(UnlockButton.Get(), canBuy);
    SetShown(UnlockableAtText.Get(), !canBuy);
    if (!canBuy)
        SetText(UnlockableAtText, engine::Format(UNLOCKABLE_AT, level - BUY_LEVELS_EARLY));
    WriteTexts(level);
}

void LockOverlay::SetUnlockAtLevel(int, const std::string&) {}

void LockOverlay::SetAvailableToUnlockAtLevel(int level) {
    // The virtual call lets the skin variant compare the gun's level here. Unlike
    // SetUnlockAtLevel, there is no early-buy window and UnlockCost is left as the owner set it.
    SetShown(UnlockButton.Get(), HasReachedLevel(level));
    RequiredLevelOrAutoUnlockLevel = level;
    if (!WriteTexts(level))
        return;
    // Replaces the status line WriteTexts has just written, so it has to come after that call.
    SetText(UnlockText, engine::Format(UNLOCKABLE_AT, level));
}

void LockOverlay::Unlock() {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu) {
        engine::Log::Error(GetGameObject().Name() + " cannot unlock " + UnlockItem + " without a MainMenu");
        return;
    }
    const int currency = Utils::GetCurrencyAmount();
    // Having exactly the cost is enough. With a cost of 1500 and a balance of 1100, the modal is
    // told that 400 is needed, and no purchase request is sent.
    if (currency < UnlockCost) {
        if (BuyMoreCurrencyModal* modal = BuyMoneyModal.Get()) {
            modal->RequiredCurrency = UnlockCost - currency;
            menu->PushPage(*modal);
        }
        return;
    }
    menu->ShowLoading(UNLOCKING);
    // The answer can arrive after this overlay is gone, so the callback holds a handle and does
    // nothing if it no longer resolves.
    PlayFabInterface::PurchaseUnlock(
        UnlockItem, IsSkinPurchase(), [self = engine::Handle<LockOverlay>(this)](const auto& response) {
            if (LockOverlay* overlay = self.Get())
                overlay->HandlePurchase(response.IsSuccess, response.ErrorMessage.Message);
        });
}

void LockOverlay::HandlePurchase(bool success, const std::string& errorMessage) {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        return;
    if (!success) {
        using Messages = Utility::Constants::ErrorMessages::UnlockItem;
        // Takes down the loading page pushed by Unlock before the error page goes up. A retry
        // calls Unlock again, which rechecks the balance and pushes a new loading page.
        menu->PopPage();
        menu->ShowError(Messages::TITLE, engine::Format(Messages::MESSAGE, UnlockItem, errorMessage), true,
                        false, [self = engine::Handle<LockOverlay>(this)] {
                            if (LockOverlay* overlay = self.Get())
                                overlay->Unlock();
                        });
        engine::Log::Error("Unable to unlock item due to error reaching playfab, or an error with playfab. " +
                           errorMessage);
        return;
    }
    if (engine::AudioSource* audio = AudioSource.Get()) {
        // The source was disabled in OnCreate, so it has to be enabled before it can play. The
        // sound starts now and runs alongside the refresh requests.
        audio->SetEnabled(true);
        audio->Play();
    }
    RefreshAfterPurchase();
    // Marks the item as unlocked in the local user data; if the lookup gives no field, nothing is
    // written.
    if (bool* field = Utility::UtilsFields::UserDataBool(UnlockedFieldName(UnlockItem)))
        *field = true;
}

// User data, then statistics, then the balance; failures are ignored and the chain goes on.
void LockOverlay::RefreshAfterPurchase() {
    const engine::Handle<LockOverlay> self(this);
    // Each request is sent from the previous one's callback, so they run strictly one after
    // another. The handle is resolved only at the end: the requests carry on without the overlay,
    // but FinishUnlock needs it.
    PlayFabInterface::GetUserData([self](const auto&) {
        PlayFabInterface::GetStats([self](const auto&) {
            PlayFabInterface::GetCurrencyForPlayer([self](const auto&) {
                if (LockOverlay* overlay = self.Get())
                    overlay->FinishUnlock();
            });
        });
    });
}

void LockOverlay::FinishUnlock() {
    if (UI::MainMenu2* menu = MainMenu.Get()) {
        menu->UpdateCurrencyText();
        menu->UpdatePowerupModal();
    }
    engine::AudioSource* audio = AudioSource.Get();
    if (audio && audio->IsPlaying()) {
        // The wait is the full clip length from this moment, although the sound began earlier, so
        // a 1.4 second clip waits 1.5 seconds and is not cut off. If the sound has already ended,
        // the clean-up runs at once.
        const float length = audio->GetClip() ? audio->GetClip()->Length : 0.0f;
        Invoke(DISABLE_AUDIO_SOURCE, length + 0.1f, [this] { DisableAudioSource(); });
        return;
    }
    DisableAudioSource();
}

void LockOverlay::DisableAudioSource() {
    if (UI::MainMenu2* menu = MainMenu.Get())
        menu->PopPage();
    if (engine::AudioSource* audio = AudioSource.Get())
        audio->SetEnabled(false);
    // Runs last, once the loading page is popped and the source is off, so listeners see the menu
    // as it was before the purchase began.
    PostUnlockAction.Invoke();
}

// ---- SkinLockOverlay ----

bool SkinLockOverlay::HasReachedLevel(int level) const {
    // Skins are earned by gun level, so the base set-up that calls this hook compares the
    // customized gun and not the player.
    return Utils::GetGunLevel(Utility::GlobalGameVariables::Instance().CustomizeGun) >= level;
}

void SkinLockOverlay::SetAvailableToUnlockAtLevel(int level) {
    LockOverlay::SetAvailableToUnlockAtLevel(level);
}

void SkinLockOverlay::Unlock() {
    // The base flow asks IsSkinPurchase, which is how the purchase request learns that this item
    // is a skin.
    LockOverlay::Unlock();
}

// ---- GunSlotLockOverlay ----

bool GunSlotLockOverlay::HasReachedLevel(int level) const {
    return Utils::GetGunLevel(Utility::GlobalGameVariables::Instance().CustomizeGun) >= level;
}

void GunSlotLockOverlay::SetUnlockAtLevel(int level, const std::string&) {
    if (HasReachedLevel(level))
        GetGameObject().SetActive(false);
    RequiredLevelOrAutoUnlockLevel = level;
    // The price depends on the slot's level and must be set before WriteTexts puts it on the
    // button. The gun argument is ignored; the level check reads CustomizeGun instead.
    UnlockCost = Utils::CalculateCostForGunUnlock(level);
    WriteTexts(level);
    if (engine::Button* button = UnlockButton.Get())
        button->Interactable = true;
}

}  // namespace QuarnSoftware::Dunmarch::UI
