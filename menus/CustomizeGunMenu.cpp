/*
 * Fills the customization page for one gun and links its three slots to the stat bars and to
 * PlayFab. Setup reads the gun from GlobalGameVariables, then passes it to the icon, level bar,
 * title, slots, skins panel and stat bars in turn. Header taps come back through HandleClick,
 * which keeps at most one header highlighted, and option picks through HandleOptionSelect, which
 * refreshes the bars. UpdatePlayFab sends the slot choices only when called, and OnPopPage empties
 * the page for its next use.
 */
#include "menus/CustomizeGunMenu.h"

#include <map>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "online/PlayFabInterface.h"
#include "weapons/AllGunsCatalog.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::Guns::SlotType;
using Social::Playfab::PlayFabInterface;
using Utility::Utils;

namespace {

// The position in this array links three things: the slot from Slots(), the option list it shows
// and the number in the PlayFab key. AmmoType at position 1 goes to Slot2 and is saved as
// "Rifle_Slot2" for a gun named "Rifle", so reordering would change the meaning of saved keys.
constexpr std::array<SlotType, 3> SLOT_ORDER{SlotType::Accuracy, SlotType::AmmoType, SlotType::FireMode};

// Returns a pointer into the gun's own list, valid only as long as that list, or null when the gun
// has no entry for the slot.
const Guns::SlotModifierMap* FindSlot(const Guns::GunScriptableObject& gun, SlotType slot) {
    for (const auto& map : gun.CustomizationOptions) {
        if (map.Slot == slot)
            return &map;
    }
    return nullptr;
}

}  // namespace

const engine::TypeInfo& CustomizeGunMenu::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CustomizeGunMenu, Page>("CustomizeGunMenu", [](auto& t) {
            t.Field("Slot1", &CustomizeGunMenu::Slot1)
                .Field("Slot2", &CustomizeGunMenu::Slot2)
                .Field("Slot3", &CustomizeGunMenu::Slot3)
                .Field("Title", &CustomizeGunMenu::Title)
                .Field("GunImage", &CustomizeGunMenu::GunImage)
                .Field("LevelProgressBar", &CustomizeGunMenu::LevelProgressBar)
                .Field("SkinPanel", &CustomizeGunMenu::SkinPanel)
                .Field("ProgressBars", &CustomizeGunMenu::ProgressBars)
                .Field("CUSTOMIZATION", &CustomizeGunMenu::CUSTOMIZATION)
                .Method("Setup", &CustomizeGunMenu::Setup)
                .Method("UpdatePlayFab", &CustomizeGunMenu::UpdatePlayFab)
                .Method("OnPopPage", &CustomizeGunMenu::OnPopPage);
        });
    return type;
}

void CustomizeGunMenu::OnStart() {
    Page::OnStart();
    EnsureStarted();
}

// Reached from both OnStart and Setup, whichever comes first. The flag keeps the subscriptions
// single: with two, one tap would run HandleClick twice, and the second run would clear the
// highlight set by the first.
void CustomizeGunMenu::EnsureStarted() {
    if (m_Started)
        return;
    m_Started = true;
    IconProvider = GetWorld().FindObjectOfType<UI::IconProvider>(true);
    GunHolder = GetWorld().FindObjectOfType<Guns::GunHolder>(true);
    engine::Handle<CustomizeGunMenu> self(*this);
    for (CustomizationSlot* slot : Slots()) {
        if (!slot)
            continue;
        // Must be given before the slot's Setup, because AddRow looks up the option icons through
        // it.
        slot->IconProvider = IconProvider;
        slot->OnClick.Subscribe([self](CustomizationSlot* clicked) {
            if (CustomizeGunMenu* page = self.Get())
                page->HandleClick(clicked);
        });
        slot->OnSelectOption.Subscribe([self](CustomizationSlot* chosen) {
            if (CustomizeGunMenu* page = self.Get())
                page->HandleOptionSelect(chosen);
        });
    }
}

std::array<CustomizationSlot*, 3> CustomizeGunMenu::Slots() const {
    return {Slot1.Get(), Slot2.Get(), Slot3.Get()};
}

// CustomizeGun must already name the gun to show. Calling this again for another gun replaces the
// content, since each slot hands back its old rows first.
void CustomizeGunMenu::Setup() {
    EnsureStarted();
    Gun = Utility::GlobalGameVariables::Instance().CustomizeGun;
    SetGunIcon();
    if (Dunmarch::UI::LevelProgressBar* bar = LevelProgressBar.Get()) {
        if (engine::Text* level = bar->LevelText.Get())
            level->SetText(std::to_string(Utils::GetGunLevel(Gun)));
        bar->SetProgressImmediate(Utils::GetGunProgressToNextLevel(Gun));
    }
    if (engine::Text* title = Title.Get())
        title->SetText(Gun + CUSTOMIZATION);
    SetupSlots();
    if (SkinsPanel* skins = SkinPanel.Get())
        skins->Setup(Gun);
    // The bars get their gun holder before the last line sets them up for the first time.
    if (Guns::UI::GunStatsProgressBars* bars = ProgressBars.Get())
        bars->GunHolder = GunHolder;
    HandleOptionSelect(nullptr);
}

void CustomizeGunMenu::SetGunIcon() {
    const UI::IconProvider* icons = IconProvider.Get();
    const Model::NamedIcon* icon = icons ? UI::IconProvider::Find(icons->GunIcons, Gun) : nullptr;
    // A gun without an icon is logged, and the image keeps the sprite it had.
    if (!icon) {
        engine::Log::Error("Selected gun \"" + Gun + "\" Does not have an icon!");
        return;
    }
    if (engine::Image* image = GunImage.Get())
        image->SetSprite(icon->Icon);
}

void CustomizeGunMenu::SetupSlots() {
    const auto gun = Guns::AllGunsCatalog::FindGun(Gun);
    if (!gun) {
        engine::Log::Error("Cannot customize " + Gun + ": it is not in the gun list.");
        return;
    }
    const std::array<CustomizationSlot*, 3> slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Guns::SlotModifierMap* map = FindSlot(*gun, SLOT_ORDER[i]);
        // A slot the gun does not have still gets an empty list, which makes it return the rows of
        // the previous gun and show none.
        if (slots[i])
            slots[i]->Setup(Gun, map ? map->Options : CustomizationSlot::OptionList{});
    }
}

void CustomizeGunMenu::HandleClick(CustomizationSlot* slot) {
    const std::array<CustomizationSlot*, 3> slots = Slots();
    // Only this page's own slots count, so an empty or foreign slot changes nothing.
    if (!slot || std::find(slots.begin(), slots.end(), slot) == slots.end())
        return;
    // Read before ActiveSlot changes: tapping the highlighted header again clears its highlight,
    // and tapping another moves it there.
    const bool wasActive = ActiveSlot.Get() == slot;
    for (CustomizationSlot* other : slots) {
        if (!other)
            continue;
        if (other == slot) {
            other->SetSelected(!wasActive);
            continue;
        }
        other->SetSelected(false);
        // A header tapped a moment earlier may still be waiting out the fade. Cancelling its call
        // keeps its rows from appearing after this tap.
        other->CancelInvoke(CustomizationSlot::POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME);
    }
    ActiveSlot = wasActive ? nullptr : slot;
}

// The slot is ignored, since the bars are set up for the whole gun. Setup relies on this by
// passing null.
void CustomizeGunMenu::HandleOptionSelect(CustomizationSlot*) {
    if (Guns::UI::GunStatsProgressBars* bars = ProgressBars.Get())
        bars->Setup(Utility::GlobalGameVariables::Instance().CustomizeGun, true);
}

void CustomizeGunMenu::UpdatePlayFab() {
    const auto gun = Guns::AllGunsCatalog::FindGun(Gun);
    if (!gun) {
        engine::Log::Error("Unable to update gun customization on PlayFab: " + Gun +
                           " is not in the gun list.");
        return;
    }
    std::map<std::string, std::string> choices;
    for (std::size_t i = 0; i < SLOT_ORDER.size(); ++i) {
        const Guns::SlotModifierMap* map = FindSlot(*gun, SLOT_ORDER[i]);
        // The first option serves as the fallback below, so a slot without one is left out of the
        // upload.
        if (!map || map->Options.empty() || !map->Options.front())
            continue;
        auto chosen = map->EquippedOption();
        // With nothing equipped, the name of the first option is sent.
        const std::string& name = chosen ? chosen->Name : map->Options.front()->Name;
        choices[engine::Format(SLOT_KEY_FORMAT, Gun, static_cast<int>(i + 1))] = name;
    }
    PlayFabInterface::UpdatePlayerData(choices, &CustomizeGunMenu::HandlePlayFabResponse);
}

// Static, so the answer can arrive after the page is gone. A failure is only logged.
void CustomizeGunMenu::HandlePlayFabResponse(const PlayFabInterface::Response& response) {
    if (!response.IsSuccess)
        engine::Log::Error("Unable to update gun customization on PlayFab: " + response.ErrorMessage.Message);
}

void CustomizeGunMenu::OnPopPage() {
    for (CustomizationSlot* slot : Slots()) {
        if (slot)
            slot->OnPop();
    }
    if (SkinsPanel* skins = SkinPanel.Get())
        skins->OnPop();
    // Without this, the first tap on the same header at the next visit would count as a second tap
    // and leave it dark.
    ActiveSlot = nullptr;
}

}  // namespace QuarnSoftware::Dunmarch::UI
