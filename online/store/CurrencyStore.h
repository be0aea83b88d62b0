#pragma once
// The store page: sells the backend's catalog (gold packs always, a level bundle at its one player
// level while its gun is not owned) through the app store, and is the app store's listener.
//
// Call order: Setup (when the menu starts with a session and after each login) hides the cards
// and reads the catalog; the answer starts the app store with every item and lays the cards out.
// A purchase: InitializePurchase -> loading page "Purchasing" -> app store -> ProcessPurchase ->
// the backend validates the receipt -> the purchase is confirmed to the store -> RefreshCurrency
// DelayBeforeFetchCurrency seconds later -> balances read -> loading page popped. A purchase whose
// validation fails stays pending in the store and is validated again at the next Setup, so a
// charged purchase is never consumed without its goods.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/ScrollRect.h"
#include "online/PlayFabInterface.h"
#include "online/store/IAPCatalog.h"
#include "online/store/IAPDefinitionsScriptableObject.h"
#include "services/AppStoreProvider.h"
#include "ui_toolkit/MenuController.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class PurchaseCard;
class StoreMenu;

class CurrencyStore : public QuarnSoftware::UI::Utility::Page, public services::PurchaseListener {
    DUNMARCH_COMPONENT(CurrencyStore)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* CURRENCY_CARD_POOL = "Currency Card";
    static constexpr const char* PURCHASING = "Purchasing";
    static constexpr const char* REFRESH_CURRENCY_METHOD = "RefreshCurrency";
    static constexpr const char* STORE_NOT_INITIALIZED = "Store is not initialized!";
    static constexpr const char* PURCHASE_ERROR_MESSAGE =
        "Error validating your purchase. Your card <color=#ffff00>WAS CHARGED!</color>\nPlease "
        "<color=#ffff00>CONTACT US IMMEDIATELY via the in-game feedback</color> so we can provide you with "
        "the "
        "item you purchased as quickly as possible!";
    // Balance reads after a purchase, the first one included.
    static constexpr int MAX_CURRENCY_READS = 3;
    // The backend's answer to a receipt it redeemed before: the goods were granted then.
    static constexpr int RECEIPT_ALREADY_USED = 1032;

    engine::AssetRef<IAPDefinitionsScriptableObject> IAPDefinitions;
    // The card object the pool copies (kept inactive in the scene).
    engine::Handle<engine::GameObject> CurrencyPrefab;
    // [0] gold packs, [1] bundles.
    std::vector<engine::Handle<engine::ScrollRect>> ScrollViews;
    // The menu hub; it implements StoreMenu.
    engine::Handle<QuarnSoftware::UI::Utility::MenuController> MainMenu;
    // Seconds.
    float DelayBeforeFetchCurrency = 3;
    engine::AssetRef<engine::AudioClip> PurchaseSuccessClip;
    engine::Handle<engine::GameObject> NoAvailableBundlesText;
    std::vector<engine::Handle<engine::GameObject>> BundleAvailableDots;
    // A component implementing CurrencyTierSprites; found in the scene when started.
    engine::Handle<engine::Component> CurrencyStairProvider;
    engine::Handle<engine::ObjectPool> CurrencyCardPool;
    // Configuration: named in the catalog error.
    std::string SupportEmail = "support@quarnsoftware.com";
    // Handed over by the app store when it is ready; null: not ready. The store outlives the page.
    services::StoreController* StoreController = nullptr;
    services::StoreExtensions* ExtensionProvider = nullptr;

    void Setup();
    void InitializePurchase(const std::string& ProductId);
    void OnPostPush();
    void OnPrePop();
    void ManageDotVisibility(bool HasBundleItem);
    void RefreshCurrency();

    void OnInitialized(services::StoreController& controller, services::StoreExtensions& extensions) override;
    void OnInitializeFailed(services::InitializationFailure reason) override;
    services::PurchaseProcessing ProcessPurchase(const services::StoreProduct& product) override;
    void OnPurchaseFailed(const services::StoreProduct& product, services::PurchaseFailure reason) override;

    // The cards' order: gold packs, then the bundles of the player's level whose gun is not owned,
    // each sorted by real-money price (equal prices keep the catalog order).
    static std::vector<CatalogItem> GoldPacks(const std::vector<CatalogItem>& catalog,
                                              const IAPDefinitionsScriptableObject& definitions);
    static std::vector<std::pair<CatalogItem, IAPDefinitionsScriptableObject::Bundle>> Bundles(
        const std::vector<CatalogItem>& catalog, const IAPDefinitionsScriptableObject& definitions,
        int playerLevel);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    StoreMenu* Menu() const;
    void HandleCatalog(const Response& response);
    void StartPurchaseService(const std::vector<CatalogItem>& catalog);
    void HideCards();
    void Layout();
    PurchaseCard* TakeCard(std::size_t scrollView, int index);
    void FitContent(std::size_t scrollView);
    void PopLoading();
    void HandleValidation(const services::StoreProduct& product, const Response& response);
    // The player paid and gets nothing for now: the "WAS CHARGED" error page.
    void ShowChargedError();
    void HandleCurrencyRead(const Response& response, int reads);
    void PlaySuccessClip();

    // The loading page of a purchase is up.
    bool m_PurchaseLoading = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
