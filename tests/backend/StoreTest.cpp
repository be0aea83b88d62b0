/*
 * Covers the store: the catalog, receipts of Google Play purchases, the daily sale, and news.
 * Receipts are built as JSON text, signed by the fixture and sent through Validate, and the tests
 * then look at the reply and the player's balance. The fixture's clock starts on 13 May 2024, and
 * the sale test moves it on.
 */
#include "BackendFixture.h"

#include "backend/UtcTime.h"

namespace backend::test {
namespace {

class StoreTest : public BackendFixture {
protected:
    // Returns the receipt as text because the signature covers its exact characters; the same
    // string has to be signed and sent. The defaults describe a completed purchase for the
    // expected package.
    static std::string Receipt(const std::string& orderId, const std::string& product, int state = 0,
                               const std::string& package = "com.example.dunmarch") {
        return json{{"orderId", orderId},     {"packageName", package},
                    {"productId", product},   {"purchaseTime", 1715594400000},
                    {"purchaseState", state}, {"purchaseToken", "token"}}
            .dump();
    }
    // Returns the whole reply without checking it, so that callers can test for refusals as well
    // as success.
    Reply Validate(const Player& player, const std::string& receipt, const std::string& signature) {
        return Call("ValidateGooglePlayPurchase",
                    {{"CurrencyCode", "USD"},
                     {"PurchasePrice", 499},
                     {"ReceiptJson", receipt},
                     {"Signature", signature}},
                    player.ticket);
    }
};

TEST_F(StoreTest, CatalogListsTheSeedItemsWithTheirPrices) {
    Player player = Login();
    json catalog = Data("GetCatalogItems", json::object(), player.ticket)["Catalog"];
    ASSERT_EQ(catalog.size(), 3u);
    EXPECT_EQ(catalog[1]["ItemId"], "gold_600");
    EXPECT_EQ(catalog[1]["VirtualCurrencyPrices"]["RM"], 499);
    // CustomData is a string that holds JSON, not a nested object.
    EXPECT_EQ(catalog[1]["CustomData"], "{\"FVA\":2}");
    EXPECT_EQ(catalog[2]["Bundle"]["BundledItems"], json::array({"M4A1"}));
}

TEST_F(StoreTest, AValidReceiptIsRedeemedOnce) {
    Player player = Login();
    std::string receipt = Receipt("GPA.0001", "bundle_m4a1");
    EXPECT_EQ(Validate(player, receipt, SignReceipt(receipt)).httpStatus, 200);
    // The bundle adds 5000 GP to the starting 1000 and unlocks its gun too.
    EXPECT_EQ(Balance(player, "GP"), 6000);
    json data = Data("GetUserReadOnlyData", {{"Keys", {"Unlocked_M4A1"}}}, player.ticket)["Data"];
    EXPECT_EQ(data["Unlocked_M4A1"]["Value"], "True");

    // The receipt itself is marked as used, so a different account with a valid signature cannot
    // redeem it either.
    Player other = Login("other-device");
    Reply again = Validate(other, receipt, SignReceipt(receipt));
    EXPECT_EQ(again.httpStatus, 400);
    EXPECT_EQ(again.body["error"], "ReceiptAlreadyUsed");
    EXPECT_EQ(Balance(other, "GP"), 1000);
}

TEST_F(StoreTest, ReceiptRefusals) {
    Player player = Login();
    struct Case {
        const char* name;
        std::string receipt;
        std::string signature;
    };
    std::string good = Receipt("GPA.1", "gold_100");
    const Case cases[] = {
        {"another key", good, SignReceipt(good, false)},
        {"signature of another receipt", good, SignReceipt(Receipt("GPA.2", "gold_100"))},
        {"not base64", good, "@@@@"},
        {"another application", Receipt("GPA.3", "gold_100", 0, "com.other"), ""},
        {"unknown product", Receipt("GPA.4", "gold_999"), ""},
        {"pending purchase", Receipt("GPA.5", "gold_100", 2), ""},
        {"not an object", "[1,2]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a signature of their own get a valid one, so the refusal must come from
        // the receipt's content.
        std::string signature = c.signature.empty() ? SignReceipt(c.receipt) : c.signature;
        Reply reply = Validate(player, c.receipt, signature);
        EXPECT_EQ(reply.httpStatus, 400);
        EXPECT_EQ(reply.body["error"], "InvalidReceipt");
    }
    // Checked once after the loop: a credit from any of the cases would show up here.
    EXPECT_EQ(Balance(player, "GP"), 1000);
}

TEST_F(StoreTest, TheDailySaleRotatesAndEndsAtMidnight) {
    Player player = Login();
    json today = Result(player, "GetActiveSale");
    EXPECT_EQ(today["ResetTime"], "2024-05-14T00:00:00Z");
    // Midnight itself already belongs to the new day, so the sale changes and its end moves one
    // day on.
    SetNow(UtcTime::FromCivil(2024, 5, 14, 0));
    json tomorrow = Result(player, "GetActiveSale");
    EXPECT_NE(tomorrow["Name"], today["Name"]);
    EXPECT_EQ(tomorrow["ResetTime"], "2024-05-15T00:00:00Z");
}

TEST_F(StoreTest, NewsAnswersTheNewestItemsFirst) {
    Player player = Login();
    // The seed has an older item too, but a count of 1 must leave the newest.
    json news = Data("GetTitleNews", {{"Count", 1}}, player.ticket)["News"];
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]["Title"], "New");
    EXPECT_EQ(Data("GetTitleData", {{"Keys", {"CloudscriptVersion"}}}, player.ticket)["Data"],
              (json{{"CloudscriptVersion", "479"}}));
}

}  // namespace
}  // namespace backend::test
