#pragma once
// The app store's stand-in (in-app purchases). A world system: add it with
// world.AddSystem<services::AppStoreProvider>(world, settings) and find it with
// world.GetSystem<services::AppStoreProvider>().
//
// Call order: Initialize(listener, configuration) with the products the game sells; in a later
// service pump the listener hears OnInitialized (with the controller and the extensions) or
// OnInitializeFailed, and then every purchase still pending from before (ProcessPurchase again).
// Purchases start with StoreController::InitiatePurchase; in a later pump the listener hears
// ProcessPurchase (the product with its signed receipt) or OnPurchaseFailed.
//
// A purchase stays pending until the game confirms it (ConfirmPendingPurchase, after the backend
// validated the receipt) or answers ProcessPurchase with Complete: an unconfirmed purchase is
// delivered again at the next Initialize and blocks another purchase of the same product.
//
// Receipts are the Google Play form: {"Store": "GooglePlay", "TransactionID", "Payload"} where the
// payload is the text of {"json": purchase data text, "signature": base64 Ed25519 of that text by
// the store key}; the purchase data holds orderId, packageName, productId, purchaseTime (Unix ms),
// purchaseState 0 and purchaseToken. Without a valid private key every purchase fails with
// SignatureInvalid. The listener is not owned: Initialize again or call Forget before it goes away.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace services {

enum class ProductKind { Consumable, NonConsumable, Subscription };

enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    Unknown
};
enum class InitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// "UserCancelled", ... and "PurchasingUnavailable", ...
const char* PurchaseFailureName(PurchaseFailure failure);
const char* InitializationFailureName(InitializationFailure failure);

// What a listener answers for a delivered purchase.
enum class PurchaseProcessing { Complete, Pending };

// The products the game wants to sell, for one store module.
struct PurchaseConfiguration {
    struct Entry {
        std::string id;
        ProductKind kind = ProductKind::Consumable;
    };
    std::string storeModule = "GooglePlay";
    std::vector<Entry> products;

    PurchaseConfiguration& AddProduct(std::string id, ProductKind kind);
};

struct StoreProduct {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    std::string title;
    std::string description;
    std::string isoCurrencyCode;
    // In units of the currency (0.99 for 99 cents).
    double localizedPrice = 0;
    std::string localizedPriceString;
    // The signed receipt of a delivered purchase; empty otherwise.
    std::string receipt;
    std::string transactionId;
};

// What the store hands over when it is ready.
class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // nullptr when the store does not sell it.
    virtual const StoreProduct* WithId(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Consumes a pending purchase; unknown transactions are ignored.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// Store-specific extras; the stand-in's only one names the package its receipts are for.
class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    virtual const std::string& PackageName() const = 0;
};

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailure reason) = 0;
    virtual PurchaseProcessing ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
};

struct AppStoreSettings {
    // What the store sells (prices in cents of the currency).
    struct Listing {
        std::string id;
        std::string title;
        std::string description;
        int priceCents = 0;
    };
    std::vector<Listing> listings;
    std::string currencyCode = "USD";
    std::string packageName;
    // Base64 of the raw 32-byte Ed25519 private key; never in the repository.
    std::string privateKey;
    // How the next purchases end: nullopt completes them.
    std::optional<PurchaseFailure> purchaseOutcome;

    // The listings of a catalog file ({"Catalog": [{"ItemId", "DisplayName", "Description",
    // "VirtualCurrencyPrices": {"RM": cents}}], "Store": {"PackageName"}}); items without a
    // real-money price are left out with a warning.
    static AppStoreSettings FromCatalog(const nlohmann::json& catalogFile);
};

class AppStoreProvider final : public engine::WorldSystem, private StoreController, private StoreExtensions {
public:
    AppStoreProvider(engine::World& world, AppStoreSettings settings);
    ~AppStoreProvider() override;

    void Initialize(PurchaseListener& listener, const PurchaseConfiguration& configuration);
    // Stops talking to the listener; pending purchases are kept.
    void Forget(const PurchaseListener& listener);
    bool IsInitialized() const { return m_Listener != nullptr; }

    AppStoreSettings& Settings() { return m_Settings; }
    // Purchases delivered and not confirmed yet.
    const std::vector<StoreProduct>& PendingPurchases() const { return m_Pending; }

    void PumpServices() override;

private:
    struct Event;

    const std::vector<StoreProduct>& Products() const override { return m_Products; }
    const StoreProduct* WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;
    const std::string& PackageName() const override { return m_Settings.packageName; }

    StoreProduct MakeProduct(const PurchaseConfiguration::Entry& entry) const;
    std::optional<StoreProduct> CompletePurchase(const StoreProduct& product);
    void DeliverPurchase(const StoreProduct& purchase);

    engine::World& m_World;
    AppStoreSettings m_Settings;
    PurchaseListener* m_Listener = nullptr;
    std::vector<StoreProduct> m_Products;
    std::vector<StoreProduct> m_Pending;
    std::vector<Event> m_Queue;
    int m_OrderCounter = 0;
};

}  // namespace services
