// The store page: the cards' order and filters, and purchases through the app store stand-in
// against a scripted backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/CoreTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "online/store/CurrencyStore.h"
#include "online/store/PurchaseCard.h"
#include "online/store/StoreRoles.h"
#include "online/store/StoreTypes.h"
#include "services/AppStoreProvider.h"
#include "services/ReceiptSigner.h"
#include "tests/online/store/RecordingMenu.h"
#include "tests/online/store/StoreFixture.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

// The price is in cents under RM. CustomData is a string that holds JSON, not a nested object, and
// the member is left out when the argument is empty.
json CatalogEntry(const std::string& id, int cents, const std::string& customData = "") {
    json entry = {{"ItemId", id},
                  {"DisplayName", id},
                  {"Description", "1,000"},
                  {"VirtualCurrencyPrices", {{"RM", cents}}}};
    if (!customData.empty())
        entry["CustomData"] = customData;
    return entry;
}

// The gold packs are listed as 499, 99, 1999, so a layout that kept the catalog's order would fail
// the sorting checks.
json Catalog() {
    return {{"Catalog",
             {CatalogEntry("gold_600", 499), CatalogEntry("gold_100", 99), CatalogEntry("gold_2800", 1999),
              CatalogEntry("bundle_m4a1", 799,
                           "{\"DiscountPercent\":60,\"OriginalPrice\":1999,\"Gun\":\"M4A1\"}"),
              CatalogEntry("sale_gold", 299)}}};
}

// Sorts the catalog's ids into gold, bundles and sales. The 10 beside bundle_m4a1 is the player
// level at which that bundle is offered.
std::shared_ptr<IAPDefinitionsScriptableObject> Definitions() {
    auto definitions = std::make_shared<IAPDefinitionsScriptableObject>();
    definitions->GoldIdentifiers = {"gold_100", "gold_600", "gold_2800"};
    definitions->BundleIdentifiers = {{"bundle_m4a1", {}, 10}};
    definitions->SaleIdentifiers = {"sale_gold"};
    return definitions;
}

std::vector<std::string> Ids(const std::vector<CatalogItem>& items) {
    std::vector<std::string> ids;
    for (const CatalogItem& item : items)
        ids.push_back(item.ItemId);
    return ids;
}

TEST(CurrencyStoreOrderTest, GoldPacksAreSortedByPriceAndBundlesNeedTheLevelAndAMissingGun) {
    // The game variables are a shared instance and this test has no fixture to reset them, so it
    // does so itself before and after.
    Utility::GlobalGameVariables::ResetInstance();
    std::vector<CatalogItem> catalog = PlayFabInterface::ReadCatalog(Catalog()["Catalog"]);
    EXPECT_EQ(Ids(CurrencyStore::GoldPacks(catalog, *Definitions())),
              (std::vector<std::string>{"gold_100", "gold_600", "gold_2800"}));
    struct Case {
        int level;
        bool gunBought;
        std::size_t bundles;
    };
    // The level has to match exactly: 10 offers the bundle, while 9 and 11 do not. The last row
    // has the right level but already owns the gun.
    const Case cases[] = {{10, false, 1}, {9, false, 0}, {11, false, 0}, {10, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.gunBought ? " with the gun" : ""));
        Utility::GlobalGameVariables::Instance().PlayerStats.Level = c.level;
        Utility::GlobalGameVariables::Instance().UserData.Unlocked_M4A1 = c.gunBought;
        EXPECT_EQ(CurrencyStore::Bundles(catalog, *Definitions(), c.level).size(), c.bundles);
    }
    Utility::GlobalGameVariables::ResetInstance();
}

// Runs a complete store page against the in-process app store and a scripted backend. A purchase
// passes from the page to the app store, back as a receipt, on to the backend for validation, and
// is consumed only after that. The recording menu shows which pages the player would see along the
// way.
class CurrencyStoreTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The pool copies its card through the type registry.
        engine::RegisterCoreTypes();
        engine::RegisterUiTypes();
        RegisterStoreTypes();
        // The key pair comes before the app store, whose settings take the private key for signing
        // receipts.
        keys = services::ReceiptSigner::GenerateKeyPair();
        ASSERT_TRUE(keys);
        // The app store gets its products from the same catalog that Open delivers to the page, so
        // ids and prices agree on both sides.
        services::AppStoreSettings settings = services::AppStoreSettings::FromCatalog(Catalog());
        settings.packageName = "com.quarnsoftware.dunmarch";
        settings.privateKey = keys->privateKey;
        appStore = &world.AddSystem<services::AppStoreProvider>(world, settings);
        menu = &world.CreateGameObject("Menu").AddComponent<RecordingMenu>();
        BuildPage();
    }
    void BuildPage() {
        // Kept inactive, as a scene keeps it: an active card with no pool would destroy itself.
        engine::GameObject& prefab = world.CreateGameObject("Card Prefab");
        prefab.SetActive(false);
        prefab.AddComponent<engine::RectTransform>().SizeDelta = {200, 300};
        prefab.AddComponent<PurchaseCard>();
        engine::GameObject& object = world.CreateGameObject("Store");
        // The page stays inactive while its fields are filled in and is activated as the last
        // step, so it does not start half wired.
        object.SetActive(false);
        store = &object.AddComponent<CurrencyStore>();
        store->IAPDefinitions = {"", Definitions()};
        store->CurrencyPrefab = prefab;
        store->MainMenu = menu;
        // The order fixes the index of each view: 0 is gold and 1 is bundles, as used by CardIds
        // and ScrollViews.
        for (const char* name : {"Gold", "Bundles"}) {
            engine::GameObject& view = world.CreateGameObject(name, &object.GetTransform());
            auto& scroll = view.AddComponent<engine::ScrollRect>();
            engine::GameObject& content =
                world.CreateGameObject(std::string(name) + " Content", &view.GetTransform());
            scroll.Content = &content.AddComponent<engine::RectTransform>();
            store->ScrollViews.push_back(scroll);
        }
        noBundles = &world.CreateGameObject("No Bundles", &object.GetTransform());
        store->NoAvailableBundlesText = noBundles;
        object.SetActive(true);
    }
    std::vector<std::string> CardIds(std::size_t view) const {
        std::vector<std::string> ids;
        // Inactive children are skipped, because cards that are not part of the current layout may
        // remain under the content.
        for (engine::Transform* child : store->ScrollViews[view]->Content->GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf())
                ids.push_back(child->GetGameObject().GetComponent<PurchaseCard>()->ProductId);
        }
        return ids;
    }
    // Setup with the catalog answered, the app store ready.
    void Open() {
        store->Setup();
        // A failed assertion in this helper leaves only the helper; the calling test goes on with
        // whatever state was reached.
        ASSERT_EQ(Last().operation, "GetCatalogItems");
        Succeed(Catalog());
        // The store controller is checked one frame after the catalog arrives, which gives the app
        // store time to report that it is ready.
        Frames(1);
        ASSERT_NE(store->StoreController, nullptr);
    }
    // Stops at the point where the purchase is paid for but not yet validated, so the test can
    // choose the backend's answer.
    void BuyAndReachValidation(const std::string& id) {
        store->InitializePurchase(id);
        Frames(1);
        ASSERT_EQ(Last().operation, "ValidateGooglePlayPurchase");
    }

    std::optional<services::ReceiptSigner::KeyPair> keys;
    services::AppStoreProvider* appStore = nullptr;
    RecordingMenu* menu = nullptr;
    CurrencyStore* store = nullptr;
    engine::GameObject* noBundles = nullptr;
};

TEST_F(CurrencyStoreTest, TheCatalogIsLaidOutAsCardsByPrice) {
    Game().PlayerStats.Level = 10;
    Open();
    EXPECT_EQ(CardIds(0), (std::vector<std::string>{"gold_100", "gold_600", "gold_2800"}));
    EXPECT_EQ(CardIds(1), std::vector<std::string>{"bundle_m4a1"});
    EXPECT_FALSE(noBundles->ActiveSelf());
    // Three cards of the prefab's width 200 at the factor 0.65 make 390.
    EXPECT_FLOAT_EQ(store->ScrollViews[0]->Content->Width(), 3 * 200 * 0.65f);
    // The shared catalog keeps all five entries, also those that are on no card in these two
    // views.
    EXPECT_EQ(IAPCatalog::Instance().GetCatalogItems().size(), 5u);

    // One level past the bundle's 10. Setting up again must replace the cards: three gold cards,
    // not six, and the empty bundle view shows its text.
    Game().PlayerStats.Level = 11;
    Open();
    EXPECT_EQ(CardIds(0).size(), 3u) << "the cards of the last layout went back to the pool";
    EXPECT_TRUE(CardIds(1).empty());
    EXPECT_TRUE(noBundles->ActiveSelf());
}

TEST_F(CurrencyStoreTest, ACatalogFailureShowsTheErrorPageWithARetry) {
    store->Setup();
    Fail("ServiceUnavailable", 1123, "down");
    ASSERT_EQ(menu->calls, std::vector<std::string>{"error Error"});
    EXPECT_EQ(menu->lastMessage,
              "Error retrieving purchasable items: down\n\nIf this problem persists please contact " +
                  store->SupportEmail);
    EXPECT_TRUE(menu->dismissible);
    ASSERT_TRUE(menu->retry);
    // Counted after the failure, so the one request added belongs to the retry callback.
    std::size_t sent = Sent();
    menu->retry();
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().operation, "GetCatalogItems");
}

TEST_F(CurrencyStoreTest, APurchaseBeforeTheStoreIsReadyIsRefused) {
    // Setup has not run, so there is no store controller to take the order. No menu page may
    // appear either, as nothing would take it away again.
    store->InitializePurchase("gold_100");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Store is not initialized!"));
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(CurrencyStoreTest, AValidatedPurchaseIsConfirmedAndTheBalancesReadAfterTheDelay) {
    Open();
    BuyAndReachValidation("gold_600");
    EXPECT_EQ(menu->calls, std::vector<std::string>{"loading Purchasing"});
    json body = Last().body;
    EXPECT_EQ(body["CurrencyCode"], "USD");
    EXPECT_EQ(body["PurchasePrice"], 499);
    // The receipt travels as text inside the body, so it has to be parsed a second time before its
    // product can be read.
    EXPECT_EQ(json::parse(body["ReceiptJson"].get<std::string>())["productId"], "gold_600");
    EXPECT_EQ(appStore->PendingPurchases().size(), 1u) << "not consumed before the backend validated it";

    // The backend's acceptance is what consumes the purchase; the pending list is empty right
    // away, before the delay has passed.
    Succeed({{"Fulfillments", json::array()}});
    EXPECT_TRUE(appStore->PendingPurchases().empty());
    std::size_t sent = Sent();
    // The delay is bracketed instead of matched to the frame: nothing is sent after 140 frames,
    // and both reads are out by 160.
    Frames(140);
    EXPECT_EQ(Sent(), sent) << "the balances are read only after DelayBeforeFetchCurrency";
    Frames(20);
    // User data and balances are requested together, user data first, so Last() is the inventory
    // request that the next answer is for.
    ASSERT_EQ(Sent(), sent + 2);
    EXPECT_EQ(transport->Requests()[sent].operation, "GetUserReadOnlyData");
    EXPECT_EQ(Last().operation, "GetUserInventory");
    Succeed({{"VirtualCurrency", {{"GP", 1600}, {"CT", 1}, {"VT", 2}}}});
    EXPECT_EQ(Game().Currency, 1600);
    // The loading page stays until the balances have arrived, and only then is the currency
    // display refreshed.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"loading Purchasing", "pop", "currency"}));
}

TEST_F(CurrencyStoreTest, ARefusedValidationKeepsThePurchasePendingAndValidatesItAgainLater) {
    Open();
    BuyAndReachValidation("gold_100");
    Fail("InvalidReceipt", 1031, "The receipt signature is not valid");
    // The loading page is popped before the error is shown; in the other order the pop would take
    // away the error.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"loading Purchasing", "pop", "error Error Purchasing"}));
    EXPECT_EQ(menu->lastMessage, CurrencyStore::PURCHASE_ERROR_MESSAGE);
    EXPECT_FALSE(menu->dismissible);
    EXPECT_TRUE(menu->hideRetry);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Error performing IAP: The receipt signature is not valid"));
    // The purchase was paid for, so a refusal leaves it pending and it can be validated again.
    ASSERT_EQ(appStore->PendingPurchases().size(), 1u);

    // Opening the store again hands the pending purchase back, and validation is sent without a
    // new call to InitializePurchase.
    Open();
    Frames(1);
    ASSERT_EQ(Last().operation, "ValidateGooglePlayPurchase");
    // This error differs from the refusal above: the backend has already granted the order, so
    // keeping it pending would only repeat the validation.
    Fail("ReceiptAlreadyUsed", 1032, "The receipt was already redeemed");
    EXPECT_TRUE(appStore->PendingPurchases().empty()) << "an order the backend redeemed before is done";
}

TEST_F(CurrencyStoreTest, AnUnreadableReceiptOfAPaidPurchaseSaysSoAndSendsNothing) {
    Open();
    const std::size_t requests = Sent();
    services::StoreProduct product;
    product.id = "gold_100";
    product.isoCurrencyCode = "USD";
    product.localizedPrice = 0.99;
    // The first receipt fails as JSON. The second is valid on the outside, but inside its Payload
    // text "json" is a number where a text is needed, so the failure comes a level deeper.
    for (const char* receipt : {"not json", R"({"Payload": "{\"json\": 7}"})"}) {
        SCOPED_TRACE(receipt);
        menu->calls.clear();
        product.receipt = receipt;
        // The product is passed in directly, because the app store itself would supply a
        // well-formed receipt.
        EXPECT_EQ(store->ProcessPurchase(product), services::PurchaseProcessing::Pending)
            << "an unvalidated purchase is never consumed";
        EXPECT_EQ(menu->calls, (std::vector<std::string>{"error Error Purchasing"}));
        EXPECT_EQ(menu->lastMessage, CurrencyStore::PURCHASE_ERROR_MESSAGE);
        EXPECT_EQ(Sent(), requests);
    }
}

TEST_F(CurrencyStoreTest, ACancelledPurchasePopsTheLoadingPage) {
    Open();
    // Settings are changed on the running app store, after Open, so that the next purchase ends as
    // cancelled.
    appStore->Settings().purchaseOutcome = services::PurchaseFailure::UserCancelled;
    store->InitializePurchase("gold_100");
    Frames(1);
    // A cancelled purchase closes the loading page without an error page, though the reason is
    // still logged.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"loading Purchasing", "pop"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Purchase of gold_100 failed: UserCancelled"));
}

TEST_F(CurrencyStoreTest, FailedBalanceReadsAreRetriedABoundedNumberOfTimes) {
    Open();
    BuyAndReachValidation("gold_100");
    Succeed({{"Fulfillments", json::array()}});
    // Enough frames to pass the delay, so the first balance read is already waiting when the loop
    // begins.
    Frames(160);
    // Each failure sends the next read at once, without a frame in between; the check at the top
    // of the loop depends on that.
    for (int read = 0; read < CurrencyStore::MAX_CURRENCY_READS; ++read) {
        ASSERT_EQ(Last().operation, "GetUserInventory");
        Fail("ServiceUnavailable", 1123, "down");
    }
    std::size_t sent = Sent();
    Frames(5);
    EXPECT_EQ(Sent(), sent) << "no read after the last allowed one";
    // One log line for each failed read ties the number of reads to the limit from the other side.
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "Error updating player currency after purchase. down"),
        static_cast<std::size_t>(CurrencyStore::MAX_CURRENCY_READS));
    // The loading page is popped once for the purchase as a whole and not once for each failed
    // read; extra pops would close pages below it.
    EXPECT_EQ(std::count(menu->calls.begin(), menu->calls.end(), "pop"), 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
