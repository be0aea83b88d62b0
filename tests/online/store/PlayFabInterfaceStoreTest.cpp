// The facade's store calls: the catalog read, receipt validation and the daily sale.
#include <gtest/gtest.h>

#include <any>

#include "tests/online/store/StoreFixture.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

using CatalogItem = PlayFabInterface::CatalogItem;

// Checks the catalog read, the receipt validation and the sale query of PlayFabInterface by
// answering their requests by hand. GoldItem builds one catalog entry in the backend's shape, with
// CustomData as JSON text inside a string, and the tests check how such an entry is turned into a
// CatalogItem. GetIAPItems has two outlets, a listener for the items and a callback for the
// outcome, and their order matters. Validation and the sale have the callback alone, which carries
// an error code or the function's result.
json GoldItem(const std::string& id, int cents) {
    return {{"ItemId", id},
            {"DisplayName", "Gold " + id},
            {"Description", "1,300"},
            {"VirtualCurrencyPrices", {{"RM", cents}}},
            {"CustomData", "{\"FVA\":2}"},
            {"Bundle", {{"BundledItems", {"M4A1"}}, {"BundledVirtualCurrencies", {{"GP", 1300}}}}}};
}

class PlayFabInterfaceStoreTest : public StoreFixture {};

TEST_F(PlayFabInterfaceStoreTest, TheCatalogGoesToTheListenerBeforeTheAnswer) {
    std::vector<std::string> order;
    std::vector<CatalogItem> heard;
    PlayFabInterface::GetIAPItems(
        [&](const std::vector<CatalogItem>& items) {
            // Both callbacks write to the same list, which is what exposes their order. Code that
            // reacts to the success answer may rely on the listener having received the items
            // already.
            order.push_back("listener");
            heard = items;
        },
        [&](const Response& response) { order.push_back(response.IsSuccess ? "success" : "failure"); });
    ASSERT_EQ(Last().operation, "GetCatalogItems");
    // The second entry has no ItemId. It is dropped with a warning and does not spoil the rest, so
    // the listener hears one item out of two.
    Succeed({{"Catalog", {GoldItem("gold_1300", 999), {{"DisplayName", "no id"}}}}});
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "success"}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].ItemId, "gold_1300");
    EXPECT_EQ(heard[0].Description, "1,300");
    EXPECT_EQ(heard[0].PriceIn("RM"), 999);
    // PriceIn returns an empty optional for a currency without a price, not zero. The 1300 GP of
    // this item are contents of its bundle and must not be taken for a price.
    EXPECT_FALSE(heard[0].PriceIn("GP").has_value());
    EXPECT_EQ(heard[0].CustomData, "{\"FVA\":2}");
    EXPECT_EQ(heard[0].BundledItems, std::vector<std::string>{"M4A1"});
    EXPECT_EQ(heard[0].BundledVirtualCurrencies, (std::map<std::string, int>{{"GP", 1300}}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Catalog item without an ItemId"), 1u);
}

TEST_F(PlayFabInterfaceStoreTest, AnEmptyOrFailedCatalogIsAFailure) {
    bool listened = false;
    auto listener = [&](const std::vector<CatalogItem>&) { listened = true; };
    PlayFabInterface::GetIAPItems(listener, Record());
    // An empty catalog is a successful reply that the call turns into a failure with its own
    // message. A failed request passes on the backend's message instead. The listener stays silent
    // in both cases, so it need not handle an empty list from here.
    Succeed({{"Catalog", json::array()}});
    PlayFabInterface::GetIAPItems(listener, Record());
    Fail("ServiceUnavailable", 1123, "down");
    EXPECT_FALSE(listened);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "No items in the catalog");
    EXPECT_EQ(answers[1].ErrorMessage.Message, "down");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error - no Items in store catalog"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error getting catalog items: down"));
}

TEST_F(PlayFabInterfaceStoreTest, TheCatalogNeedsASession) {
    // Dropping the context is enough to stop the call; the test does not touch the IsLoggedIn
    // flag.
    Game().AuthenticationContext.reset();
    bool listened = false;
    PlayFabInterface::GetIAPItems([&](const std::vector<CatalogItem>&) { listened = true; }, Record());
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(listened);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "Not logged into PlayFab!");
}

TEST_F(PlayFabInterfaceStoreTest, AValidationRefusalCarriesTheBackendsCode) {
    PlayFabInterface::ValidateGooglePlayPurchase("USD", 99, "{\"orderId\":\"1\"}", "c2ln", Record());
    EXPECT_EQ(Last().body["CurrencyCode"], "USD");
    EXPECT_EQ(Last().body["PurchasePrice"], 99);
    // The receipt travels as the exact text that was passed in. A Google Play signature covers
    // that text, so parsing and writing it again could break the match.
    EXPECT_EQ(Last().body["ReceiptJson"], "{\"orderId\":\"1\"}");
    EXPECT_EQ(Last().body["Signature"], "c2ln");
    // The numeric code must survive into ErrorMessage.Code, so that a caller can tell a receipt
    // that was already redeemed from other refusals.
    Fail("ReceiptAlreadyUsed", 1032, "The receipt was already redeemed");
    PlayFabInterface::ValidateGooglePlayPurchase("USD", 99, "{}", "c2ln", Record());
    // An empty list of fulfillments still counts as a validated purchase.
    Succeed({{"Fulfillments", json::array()}});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Code, 1032);
    EXPECT_TRUE(answers[1].IsSuccess);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Validation Successful"));
}

TEST_F(PlayFabInterfaceStoreTest, TheSaleAnswersItsFunctionResult) {
    PlayFabInterface::GetSaleItem(Record());
    EXPECT_EQ(Last().body["FunctionName"], "GetActiveSale");
    Succeed(ScriptResult({{"Name", "sale_gold_3000"}, {"ResetTime", "2026-12-27T00:00:00Z"}}));
    PlayFabInterface::GetSaleItem(Record());
    Succeed(ScriptError("No active sale"));
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0].IsSuccess);
    // The cast to a value throws if ResponseData holds another type, so the sale must be stored as
    // a json object and not as text. The assertion above stops the test before the cast if the
    // call failed.
    EXPECT_EQ(std::any_cast<json>(answers[0].ResponseData)["Name"], "sale_gold_3000");
    EXPECT_FALSE(answers[1].IsSuccess);
    EXPECT_EQ(answers[1].ErrorMessage.Message, "No active sale");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
