/*
 * Fills one pooled row with a skin and wires its taps and its unlock. Setup writes the texts and
 * picture, hands price, key and menus to the lock overlay, lets SetupChecker do the same for the
 * unlock checker, and last replaces the tap listener. A tap goes to the panel's OnSelectSkin,
 * while an unlock runs the row's PostUnlockAction and then the panel's event. Because rows are
 * reused, Setup must replace whatever the previous skin left behind.
 */
#include "menus/SkinOption.h"

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "menus/SkinsPanel.h"

namespace QuarnSoftware::Dunmarch::UI {

using Guns::SkinConfigScriptableObject;
using Utility::Constants;
using Utility::Utils;

// PostUnlockAction is not registered, as it is a code callback the panel assigns to each row.
const engine::TypeInfo& SkinOption::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SkinOption, engine::Component>("SkinOption", [](auto& t) {
            t.Field("LockedChecker", &SkinOption::LockedChecker)
                .Field("LockOverlay", &SkinOption::LockOverlay)
                .Field("TitleText", &SkinOption::TitleText)
                .Field("GunImage", &SkinOption::GunImage)
                .Field("DescriptionText", &SkinOption::DescriptionText)
                .Field("Trigger", &SkinOption::Trigger);
        });
    return type;
}

std::optional<int> SkinOption::CostOfTier(SkinConfigScriptableObject::UnlockTier tier) {
    switch (tier) {
        case SkinConfigScriptableObject::UnlockTier::LOW:
            return Constants::SKIN_UNLOCK_COST_LOW;
        case SkinConfigScriptableObject::UnlockTier::MID:
            return Constants::SKIN_UNLOCK_COST_MID;
        case SkinConfigScriptableObject::UnlockTier::HIGH:
            return Constants::SKIN_UNLOCK_COST_HIGH;
    }
    return std::nullopt;
}

// For "Rifle_Gold" the first "_" is at 5 and there is no second, so the rest, "Gold", is returned.
// For "Rifle_Gold_2" the second is at 10, which gives 10 - 5 - 1 = 4 characters, again "Gold".
std::string SkinOption::SkinOfKey(const std::string& key) {
    const std::size_t first = key.find('_');
    if (first == std::string::npos)
        return {};
    const std::size_t second = key.find('_', first + 1);
    return key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void SkinOption::Setup(const std::string& Gun, const SkinConfig& Config, SkinsPanel& Parent) {
    const std::string key = Gun + "_" + Config.SkinName;
    if (engine::Text* description = DescriptionText.Get())
        description->SetText(Config.Description);
    if (engine::Text* title = TitleText.Get())
        title->SetText(Config.SkinName);
    if (engine::Image* image = GunImage.Get())
        image->SetSprite(SkinsPanel::LoadSprite(GetWorld(), Config.SkinIcon));
    // The type needs its UI:: prefix because the member of the same name hides it inside this
    // class.
    if (UI::LockOverlay* overlay = LockOverlay.Get()) {
        // A tier outside the table leaves the overlay's present cost as it is.
        if (std::optional<int> cost = CostOfTier(Config.Tier))
            overlay->UnlockCost = *cost;
        overlay->UnlockItem = key;
        overlay->MainMenu = Parent.MainMenu;
        overlay->BuyMoneyModal = Parent.BuyMoreCurrencyModal;
    }
    SetupChecker(Gun, Config, Parent);
    engine::EventTrigger* trigger = Trigger.Get();
    if (!trigger)
        return;
    // Without this a reused row would keep the listener of its former skin, and one tap would
    // choose both.
    trigger->ClearEntries();
    engine::Handle<SkinsPanel> panel(Parent);
    engine::Handle<SkinOption> self(*this);
    // A tap on the lock (outside its buy button) reaches the row too; a locked skin is not chosen.
    trigger->AddListener(engine::EventTriggerType::PointerClick, [panel, self, skin = Config.SkinName] {
        // The handles are resolved and the lock is tested at the tap, not at setup, so a destroyed
        // row or panel is skipped and a lock that has since gone no longer blocks the choice.
        SkinOption* row = self.Get();
        SkinsPanel* owner = panel.Get();
        if (row && owner && !row->IsLocked())
            owner->OnSelectSkin(skin);
    });
}

// A row without an overlay counts as unlocked.
bool SkinOption::IsLocked() const {
    const UI::LockOverlay* overlay = LockOverlay.Get();
    return overlay && overlay->GetGameObject().ActiveSelf();
}

void SkinOption::SetupChecker(const std::string& Gun, const SkinConfig& Config, SkinsPanel& Parent) {
    SkinUnlockedChecker* checker = LockedChecker.Get();
    if (!checker)
        return;
    checker->mainMenu = Parent.MainMenu;
    checker->BuyMoneyModal = Parent.BuyMoreCurrencyModal;
    checker->Unlockable = Gun + "_" + Config.SkinName;
    checker->SetSelected(Utils::IsSkinEquipped(Gun, Config.SkinName));
    checker->IsAutoUnlockable = Config.IsAutoUnlockable;
    checker->LevelAvailableToUnlockAt = Config.UnlockLevel;
    checker->MinGunLevelRequiredToUnlock = Config.UnlockLevel;
    // A list of the row's own: a pooled row set up again never touches another
    // row's or the panel's listeners. An unlock runs the row's action, then the
    // panel's scene list.
    engine::SceneEvent unlocked;
    // Only calls whose target still exists are carried over into the new list.
    for (const auto& call : checker->PostUnlockAction.Calls()) {
        if (engine::Object* target = call.target.Get())
            unlocked.AddCall(*target, call.method, call.argument);
    }
    engine::Handle<SkinOption> self(*this);
    // The action is looked up on the row when the unlock happens, so the panel may assign it
    // before or after Setup.
    unlocked.AddListener([self] {
        SkinOption* row = self.Get();
        // A copy: the action rebuilds the panel, which gives this row a new action.
        std::function<void()> action = row ? row->PostUnlockAction : nullptr;
        if (action)
            action();
    });
    unlocked.AddListener([panelEvent = Parent.PostUnlockAction] { panelEvent.Invoke(); });
    checker->PostUnlockAction = unlocked;
    // Called last, once the key, thresholds and unlock list above belong to the new skin.
    checker->SetLevel(Config.UnlockLevel);
}

}  // namespace QuarnSoftware::Dunmarch::UI
