// The app store stand-in: products from its listings, signed receipts, purchases pending until
// confirmed, and the failures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/Crypto.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "services/AppStoreProvider.h"
#include "services/ReceiptSigner.h"

namespace services {
namespace {

using nlohmann::json;

// Stands in for the game's side of the store. Every callback becomes one short text in heard, so a
// test can compare what happened and in which order without separate counters. It decides nothing
// itself, since the reply to a purchase is whatever the test has put into answer.
class Buyer final : public PurchaseListener {
public:
    // The addresses are kept for later calls, so both pointers stay null until an initialization
    // has succeeded.
    void OnInitialized(StoreController& c, StoreExtensions& e) override {
        controller = &c;
        extensions = &e;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailure reason) override {
        heard.push_back(std::string("initialize failed ") + InitializationFailureName(reason));
    }
    // The product is copied into purchases because tests later compare the receipts and
    // transaction ids of several purchases. The returned value tells the store whether to keep the
    // purchase open (Pending) or to finish it right away (Complete).
    PurchaseProcessing ProcessPurchase(const StoreProduct& product) override {
        heard.push_back("purchase " + product.id);
        purchases.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override {
        heard.push_back("failed " + product.id + " " + PurchaseFailureName(reason));
    }

    // Pending is the default so that a purchase stays with the store until a test confirms it; set
    // it to Complete before buying to skip the confirmation.
    PurchaseProcessing answer = PurchaseProcessing::Pending;
    StoreController* controller = nullptr;
    StoreExtensions* extensions = nullptr;
    std::vector<std::string> heard;
    std::vector<StoreProduct> purchases;
};

class AppStoreProviderTest : public ::testing::Test {
protected:
    // The keys come from a member initializer and may be missing, so this is asserted before they
    // are dereferenced below. An ASSERT failure in SetUp also keeps the test body from running
    // with a null store.
    void SetUp() override {
        ASSERT_TRUE(keys.has_value());
        AppStoreSettings settings;
        settings.listings = {{"gold_100", "Handful of Gold", "100", 99},
                             {"gold_600", "Pouch of Gold", "600", 499}};
        settings.packageName = "com.quarnsoftware.dunmarch";
        settings.privateKey = keys->privateKey;
        store = &world.AddSystem<AppStoreProvider>(world, settings);
    }
    // Initializes the store and steps the world once, because the answer arrives during the step
    // and not inside Initialize. Calling it again on the same store and buyer plays the part of a
    // game restart. The ids are taken by value so they can be moved into the configuration.
    void Open(std::vector<std::string> ids = {"gold_100", "gold_600"}) {
        PurchaseConfiguration configuration;
        for (std::string& id : ids)
            configuration.AddProduct(std::move(id), ProductKind::Consumable);
        store->Initialize(buyer, configuration);
        world.Step(0.02f);
    }
    // Needs an earlier Open that succeeded, since the controller is null before that. The step
    // afterwards lets the outcome reach the buyer before the test looks at it.
    void Buy(const std::string& id) {
        buyer.controller->InitiatePurchase(id);
        world.Step(0.02f);
    }

    // Declared before world, so it captures from before the world is built until after it is
    // destroyed.
    engine::LogCapture log;
    engine::World world;
    std::optional<ReceiptSigner::KeyPair> keys = ReceiptSigner::GenerateKeyPair();
    AppStoreProvider* store = nullptr;
    Buyer buyer;
};

TEST_F(AppStoreProviderTest, ListsTheConfiguredProductsItSellsWithTheirPrices) {
    // One id is both configured and listed, gold_9999 is configured but not listed, and gold_600
    // is listed but not asked for. Only the overlap may come back, which is why exactly one
    // product is expected below.
    PurchaseConfiguration configuration;
    configuration.AddProduct("gold_100", ProductKind::Consumable)
        .AddProduct("gold_9999", ProductKind::Consumable);
    store->Initialize(buyer, configuration);
    EXPECT_TRUE(buyer.heard.empty()) << "the store answers in the service pump";
    world.Step(0.02f);
    ASSERT_EQ(buyer.heard, std::vector<std::string>{"initialized"});
    const std::vector<StoreProduct>& products = buyer.controller->Products();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].id, "gold_100");
    EXPECT_EQ(products[0].isoCurrencyCode, "USD");
    // The listing holds whole cents: 99 becomes the price 0.99 and the text "$0.99".
    EXPECT_DOUBLE_EQ(products[0].localizedPrice, 0.99);
    EXPECT_EQ(products[0].localizedPriceString, "$0.99");
    EXPECT_EQ(buyer.controller->WithId("gold_9999"), nullptr);
    EXPECT_EQ(buyer.extensions->PackageName(), "com.quarnsoftware.dunmarch");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The store does not sell gold_9999"));
}

TEST_F(AppStoreProviderTest, AReceiptIsSignedByTheStoreKeyOverThePurchaseData) {
    Open();
    Buy("gold_600");
    ASSERT_EQ(buyer.purchases.size(), 1u);
    // The receipt is nested text: the outer object holds Payload as a string, that string parses
    // to an object, and its json member is again a string holding the purchase. Each level
    // therefore needs its own parse.
    json receipt = json::parse(buyer.purchases[0].receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    json payload = json::parse(receipt["Payload"].get<std::string>());
    std::string data = payload["json"].get<std::string>();
    json purchase = json::parse(data);
    EXPECT_EQ(purchase["productId"], "gold_600");
    EXPECT_EQ(purchase["packageName"], "com.quarnsoftware.dunmarch");
    EXPECT_EQ(purchase["purchaseState"], 0);
    EXPECT_EQ(purchase["orderId"], buyer.purchases[0].transactionId);
    EXPECT_EQ(receipt["TransactionID"], buyer.purchases[0].transactionId);

    std::optional<backend::Blob> publicKey = backend::Crypto::DecodeBase64(keys->publicKey);
    std::optional<backend::Blob> signature =
        backend::Crypto::DecodeBase64(payload["signature"].get<std::string>());
    ASSERT_TRUE(publicKey && signature);
    // The signature covers the exact bytes of data, so the string is checked as it was received
    // and not after parsing and writing it out again. One added space is enough to make the same
    // signature fail.
    EXPECT_TRUE(backend::Crypto::VerifyEd25519(*publicKey, data, *signature));
    EXPECT_FALSE(backend::Crypto::VerifyEd25519(*publicKey, data + " ", *signature));
}

TEST_F(AppStoreProviderTest, AnUnconfirmedPurchaseStaysPendingAndComesBackAtTheNextStart) {
    Open();
    Buy("gold_100");
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    // The first purchase is still unconfirmed, so a second one of the same product is refused and
    // does not reach ProcessPurchase.
    Buy("gold_100");
    EXPECT_EQ(buyer.heard.back(), "failed gold_100 ExistingPurchasePending");

    // A new start replays the pending purchase after the "initialized" call. The buyer then holds
    // two entries, the original and the replay, and the equal transaction ids show that they are
    // one purchase and not two.
    Open();
    EXPECT_EQ(buyer.heard.back(), "purchase gold_100");
    ASSERT_EQ(buyer.purchases.size(), 2u);
    EXPECT_EQ(buyer.purchases[1].transactionId, buyer.purchases[0].transactionId);

    // Confirming removes the purchase from the pending list and frees the product, so the next Buy
    // succeeds under a new transaction id.
    buyer.controller->ConfirmPendingPurchase(buyer.purchases[1]);
    EXPECT_TRUE(store->PendingPurchases().empty());
    Buy("gold_100");
    EXPECT_EQ(buyer.heard.back(), "purchase gold_100");
    EXPECT_NE(buyer.purchases.back().transactionId, buyer.purchases[0].transactionId);
}

TEST_F(AppStoreProviderTest, APurchaseAnsweredCompleteIsConsumedAtOnce) {
    buyer.answer = PurchaseProcessing::Complete;
    Open();
    Buy("gold_100");
    EXPECT_TRUE(store->PendingPurchases().empty());
    // With nothing pending there is nothing to replay, so "initialized" is the last thing heard
    // after the second start.
    Open();
    EXPECT_EQ(buyer.heard.back(), "initialized");
}

TEST_F(AppStoreProviderTest, FailuresNameTheirReason) {
    struct Case {
        const char* name;
        // An empty outcome forces no result, leaving the store to find the failure from the
        // product id or the key.
        std::optional<PurchaseFailure> outcome;
        std::string privateKey;
        std::string product;
        const char* heard;
    };
    const std::string key = keys->privateKey;
    const Case cases[] = {
        {"cancelled", PurchaseFailure::UserCancelled, key, "gold_100", "failed gold_100 UserCancelled"},
        {"declined", PurchaseFailure::PaymentDeclined, key, "gold_100", "failed gold_100 PaymentDeclined"},
        {"unknown product", std::nullopt, key, "gold_5", "failed gold_5 ProductUnavailable"},
        {"no key", std::nullopt, "", "gold_100", "failed gold_100 SignatureInvalid"},
        {"not a key", std::nullopt, "c2hvcnQ=", "gold_100", "failed gold_100 SignatureInvalid"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written in every round because all cases share one opened store, and a
        // value left from the round before would decide the wrong failure.
        store->Settings().purchaseOutcome = c.outcome;
        store->Settings().privateKey = c.privateKey;
        Buy(c.product);
        EXPECT_EQ(buyer.heard.back(), c.heard);
        // A failed purchase must leave nothing behind. A leftover gold_100 would make the
        // following cases answer ExistingPurchasePending instead of their own reason.
        EXPECT_TRUE(store->PendingPurchases().empty());
    }
}

TEST_F(AppStoreProviderTest, StartingWithNothingToSellFails) {
    // The id is not among the listings, so no product remains and the buyer gets no controller.
    Open({"gold_5"});
    EXPECT_EQ(buyer.heard, std::vector<std::string>{"initialize failed NoProductsAvailable"});
    EXPECT_FALSE(buyer.controller);
}

TEST_F(AppStoreProviderTest, TheGamesCatalogFileGivesEveryListing) {
    std::ifstream in(std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend/catalog.json");
    json catalog = json::parse(in);
    AppStoreSettings settings = AppStoreSettings::FromCatalog(catalog);
    EXPECT_EQ(settings.packageName, catalog["Store"]["PackageName"]);
    ASSERT_EQ(settings.listings.size(), catalog["Catalog"].size());
    EXPECT_EQ(settings.listings[0].id, catalog["Catalog"][0]["ItemId"]);
    EXPECT_EQ(settings.listings[0].priceCents, catalog["Catalog"][0]["VirtualCurrencyPrices"]["RM"]);

    // The first item has no price and is dropped with one warning, while the second, with RM 5, is
    // still read. One bad entry must not cost the rest of the catalog.
    AppStoreSettings broken = AppStoreSettings::FromCatalog(
        {{"Catalog", {{{"ItemId", "a"}}, {{"ItemId", "b"}, {"VirtualCurrencyPrices", {{"RM", 5}}}}}}});
    ASSERT_EQ(broken.listings.size(), 1u);
    EXPECT_EQ(broken.listings[0].id, "b");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "left out"), 1u);
}

TEST(ReceiptSignerTest, Base64RoundTripsEveryPaddingLength) {
    // The lengths 0, 1, 2, 3 and 4 need 0, 2, 1, 0 and 2 padding characters. The last value passes
    // its length explicitly because it starts with a zero byte, which would otherwise end the
    // string at once.
    for (std::string bytes : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                              std::string("\0\xff\x10\x80", 4)}) {
        SCOPED_TRACE(bytes.size());
        std::optional<std::string> decoded = ReceiptSigner::DecodeBase64(ReceiptSigner::Base64(bytes));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytes);
    }
    // Three characters are not a whole group of four, and the star is outside the Base64 alphabet.
    // Both give an empty optional and not a partial result.
    EXPECT_FALSE(ReceiptSigner::DecodeBase64("abc").has_value());
    EXPECT_FALSE(ReceiptSigner::DecodeBase64("a*c=").has_value());
}

}  // namespace
}  // namespace services
