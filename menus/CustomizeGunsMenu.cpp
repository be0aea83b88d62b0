/*
 * Lists the guns as cards in a scroll view and leads from a card to its customization page.
 * OnCreate finds the gun holder and icon provider, which Setup relies on. The first Setup creates
 * one card per gun in catalogue order, and every Setup refreshes the cards it has. Card events
 * return to the page through handles: a customize tap pushes the CustomizeGunMenu page, an equip
 * tap updates the equipped state on all cards. The equipped gun goes to PlayFab only when
 * UpdatePlayFab is called.
 */
#include "menus/CustomizeGunsMenu.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"
#include "weapons/AllGunsCatalog.h"

namespace QuarnSoftware::Dunmarch::UI {

using Guns::UI::GunCard;
using Social::Playfab::PlayFabInterface;

const engine::TypeInfo& CustomizeGunsMenu::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CustomizeGunsMenu, Page>("CustomizeGunsMenu", [](auto& t) {
            t.Field("GunCardPrefab", &CustomizeGunsMenu::GunCardPrefab)
                .Field("canvasGroup", &CustomizeGunsMenu::canvasGroup)
                .Field("ScrollView", &CustomizeGunsMenu::ScrollView)
                .Field("CustomizeGunMenu", &CustomizeGunsMenu::CustomizeGunMenu)
                .Field("MainMenu", &CustomizeGunsMenu::MainMenu)
                .Field("Modal", &CustomizeGunsMenu::Modal)
                .Field("ChangesMade", &CustomizeGunsMenu::ChangesMade)
                .Method("Setup", &CustomizeGunsMenu::Setup)
                .Method("OnCustomizeClick", &CustomizeGunsMenu::OnCustomizeClick)
                .Method("UpdatePlayFab", &CustomizeGunsMenu::UpdatePlayFab)
                .Method("ResetScrollTop", &CustomizeGunsMenu::ResetScrollTop)
                .Method("ResetScrollBottom", &CustomizeGunsMenu::ResetScrollBottom);
        });
    return type;
}

void CustomizeGunsMenu::OnCreate() {
    Page::OnCreate();
    GunHolder = GetWorld().FindObjectOfType<Guns::GunHolder>(true);
    IconProvider = GetWorld().FindObjectOfType<UI::IconProvider>(true);
    ResetScrollTop();
}

void CustomizeGunsMenu::Setup() {
    // Cards are made once and kept. If creation produced none, for example because the gun holder
    // was missing, the next Setup tries again.
    if (GunCards.empty())
        CreateCards();
    for (const auto& handle : GunCards) {
        if (GunCard* card = handle.Get())
            RefreshCard(*card);
    }
}

void CustomizeGunsMenu::CreateCards() {
    const Guns::GunHolder* holder = GunHolder.Get();
    if (!holder) {
        engine::Log::Error("CustomizeGunsMenu " + GetGameObject().Name() + " has no gun holder to list.");
        return;
    }
    // The catalogue order: the holder keeps its scene order and publishes a sorted list.
    std::vector<const Guns::GunScriptableObject*> guns;
    for (const auto& gun : holder->Guns) {
        if (gun)
            guns.push_back(gun.get());
    }
    // Compare returns a negative number when the first gun belongs earlier. Guns that compare
    // equal keep their order from the holder.
    std::stable_sort(guns.begin(), guns.end(),
                     [](const auto* x, const auto* y) { return Guns::AllGunsCatalog::Compare(*x, *y) < 0; });
    for (std::size_t i = 0; i < guns.size(); ++i)
        CreateCard(*guns[i], static_cast<int>(i));
}

// Creates a card, wires its events and fills in what stays fixed for the gun. Level, equipped
// state and icon follow in RefreshCard, which Setup runs right afterwards.
void CustomizeGunsMenu::CreateCard(const Guns::GunScriptableObject& gun, int index) {
    engine::GameObject* object = GetWorld().Instantiate(GetWorld().Assets().LoadTemplate(GunCardPrefab));
    GunCard* card = object ? object->GetComponentInChildren<GunCard>(true) : nullptr;
    if (!card) {
        engine::Log::Error("Gun card template " + GunCardPrefab + " has no GunCard.");
        // An instance without a GunCard is destroyed, or it would stay in the world with nothing
        // tracking it.
        if (object)
            GetWorld().Destroy(*object);
        return;
    }
    engine::Handle<CustomizeGunsMenu> self(*this);
    card->OnCustomizeClick.Subscribe([self] {
        if (CustomizeGunsMenu* page = self.Get())
            page->OnCustomizeClick();
    });
    card->OnEquipClick.Subscribe([self](const std::string& name) {
        if (CustomizeGunsMenu* page = self.Get())
            page->OnEquipGun(name);
    });
    // RefreshCard later uses this name to find the icon and set up the stat bars.
    card->GunName = gun.Name;
    if (Guns::UI::GunStatsProgressBars* bars = card->ProgressBars.Get()) {
        // The holder is handed over before Setup, so the bars have it when they are first filled.
        bars->GunHolder = GunHolder;
        bars->Setup(gun.Name, true);
    }
    if (engine::Text* name = card->GunNameText.Get())
        name->SetText(gun.Name);
    if (GunLockedChecker* checker = card->GunLockedChecker.Get()) {
        checker->mainMenu = MainMenu;
        checker->BuyMoneyModal = Modal;
        checker->Unlockable = gun.Name;
        checker->IsAutoUnlockable = gun.AutoUnlock;
        checker->SetLevel(gun.UnlockLevel);
        // Comes last, once the item, auto-unlock flag and level are in place for the check.
        checker->SetUnlockedStatus();
    }
    // The whole instance is moved, not just the card, because the GunCard may sit on a child
    // object. The index keeps the sorted order in the list.
    if (engine::ScrollRect* scroll = ScrollView.Get(); scroll && scroll->Content) {
        object->GetTransform().SetParent(&scroll->Content->GetGameObject().GetTransform(), false);
        object->GetTransform().SetSiblingIndex(index);
    }
    GunCards.emplace_back(*card);
}

// Renews what can change between visits, such as level, equipped state, lock and stats.
void CustomizeGunsMenu::RefreshCard(GunCard& card) {
    card.SetLevelProgress();
    card.UpdateEquipped();
    if (GunLockedChecker* checker = card.GunLockedChecker.Get())
        checker->SetUnlockedStatus();
    if (Guns::UI::GunStatsProgressBars* bars = card.ProgressBars.Get())
        bars->Setup(card.GunName, true);
    const UI::IconProvider* icons = IconProvider.Get();
    engine::Image* image = card.GunIcon.Get();
    // Without an icon provider or image the card keeps its current picture, and the same holds
    // when no icon matches the gun's name.
    if (!icons || !image)
        return;
    if (const Model::NamedIcon* icon = UI::IconProvider::Find(icons->GunIcons, card.GunName))
        image->SetSprite(icon->Icon);
}

// No gun is passed along. The pushed page reads GlobalGameVariables::CustomizeGun in its Setup, so
// that must name the tapped gun by then.
void CustomizeGunsMenu::OnCustomizeClick() {
    MainMenu2* menu = MainMenu.Get();
    Page* page = CustomizeGunMenu.Get();
    if (menu && page)
        menu->PushPage(*page);
}

// Every card is updated, not just the tapped one, because the gun equipped before has to lose its
// mark as well. The name is therefore not needed.
void CustomizeGunsMenu::OnEquipGun(const std::string&) {
    for (const auto& handle : GunCards) {
        if (GunCard* card = handle.Get())
            card->UpdateEquipped();
    }
}

void CustomizeGunsMenu::UpdatePlayFab() {
    PlayFabInterface::UpdatePlayerData(SELECTED_GUN_KEY, Utility::Utils::GetEquippedGun(),
                                       [](const PlayFabInterface::Response& response) {
                                           if (!response.IsSuccess)
                                               engine::Log::Error("Error updating selected gun on playfab: " +
                                                                  response.ErrorMessage.Message);
                                       });
}

// The normalized position runs from 1 at the top to 0 at the bottom.
void CustomizeGunsMenu::ResetScrollTop() {
    if (engine::ScrollRect* scroll = ScrollView.Get())
        scroll->SetVerticalNormalizedPosition(1);
}

void CustomizeGunsMenu::ResetScrollBottom() {
    if (engine::ScrollRect* scroll = ScrollView.Get())
        scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace QuarnSoftware::Dunmarch::UI
