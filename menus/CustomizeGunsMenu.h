#pragma once
// The gun list page: one card per gun, in catalogue order. Setup builds the cards once and
// refreshes them on every call; UpdatePlayFab sends the equipped gun to the backend.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "menus/GunCard.h"
#include "menus/IconProvider.h"
#include "ui_toolkit/Page.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class MainMenu2;

class CustomizeGunsMenu : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(CustomizeGunsMenu)
public:
    static constexpr const char* SELECTED_GUN_KEY = "SelectedGun";

    // Template path of a card.
    std::string GunCardPrefab;
    // Not used by the code.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Its content holds the cards.
    engine::Handle<engine::ScrollRect> ScrollView;
    engine::Handle<QuarnSoftware::UI::Utility::Page> CustomizeGunMenu;
    engine::Handle<MainMenu2> MainMenu;
    engine::Handle<BuyMoreCurrencyModal> Modal;
    // Looked up in the scene when created.
    engine::Handle<Guns::GunHolder> GunHolder;
    engine::Handle<UI::IconProvider> IconProvider;
    std::vector<engine::Handle<Guns::UI::GunCard>> GunCards;
    // Not used by the code.
    bool ChangesMade = false;

    void Setup();
    void OnCustomizeClick();
    void OnEquipGun(const std::string& Gun);
    void UpdatePlayFab();
    void ResetScrollTop();
    void ResetScrollBottom();

protected:
    void OnCreate() override;

private:
    void CreateCards();
    void CreateCard(const Guns::GunScriptableObject& gun, int index);
    void RefreshCard(Guns::UI::GunCard& card);
};

}  // namespace QuarnSoftware::Dunmarch::UI
