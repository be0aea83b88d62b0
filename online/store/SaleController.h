#pragma once
// The daily sale: after a login, fetches the product the backend has on sale, matches it with the
// store catalog, announces it (a pop-up at most once per day of the month, otherwise the icon),
// fills the sale modal's card with the discounted price and counts down to the end of the sale
// once per second; at the end the modal closes and the notification goes away.

#include <optional>
#include <string>
#include <vector>

#include "core/StoreResponses.h"
#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "online/PlayFabInterface.h"
#include "online/store/IAPCatalog.h"
#include "online/store/IAPDefinitionsScriptableObject.h"
#include "ui_toolkit/MenuController.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class CurrencyStore;

class SaleController : public engine::Component {
    DUNMARCH_COMPONENT(SaleController)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* TIME_LEFT_FORMAT = "{0:00}:{1:00}:{2:00}";

    engine::AssetRef<IAPDefinitionsScriptableObject> IAPDefinitions;
    engine::Handle<IAP::CurrencyStore> CurrencyStore;
    engine::Handle<engine::Animator> SaleNotification;
    // Holds one PurchaseCard.
    engine::Handle<QuarnSoftware::UI::Utility::Page> PurchaseSaleItemModal;
    // A component implementing CurrencyTierSprites; found in the scene when started.
    engine::Handle<engine::Component> CurrencyStairProvider;
    std::vector<engine::Handle<engine::Text>> TimeleftTexts;
    engine::Handle<QuarnSoftware::UI::Utility::MenuController> MainMenu;
    // Absent until a sale was matched with the catalog.
    std::optional<CatalogItem> SaleItem;
    // When the sale ends (UTC).
    engine::DateTime ExpirationTime;

    void OnPostLogin();
    void GetSaleItem();
    void ShowSaleIcon();
    void HideSaleIcon();
    const std::optional<CatalogItem>& GetActiveSaleItem() const { return SaleItem; }
    engine::Routine CountdownText();

    // "01:02:03" for the hours (0-23, whole days left out), minutes and seconds left.
    static std::string FormatTimeLeft(double secondsLeft);

protected:
    void OnStart() override;

private:
    void HandleSale(const Response& response);
    std::optional<CatalogItem> FindSaleItem(const std::string& name) const;
    void Announce();
    void FillCard();
    void Trigger(const char* trigger);
    bool IsToday(const engine::DateTime& localTime) const;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
