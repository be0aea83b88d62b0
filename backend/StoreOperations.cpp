/*
 * Serves the seed's catalog, turns signed purchase receipts into grants and picks the sale item of
 * the day. ReadReceipt checks a purchase before a transaction opens; inside it the order id is
 * looked up and recorded, then Redeem writes to the player's wallet, user data and player row.
 * Refused receipts end in an ApiError, while the server function GetActiveSale throws a
 * ScriptError.
 */
#include "backend/StoreOperations.h"

#include <algorithm>

#include "backend/Arguments.h"
#include "backend/Crypto.h"
#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/UserDataStore.h"
#include "backend/UtcTime.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::size_t MAX_RECEIPT = 8192;

ApiError InvalidReceipt(const std::string& message) {
    return {400, "InvalidReceipt", 1031, message};
}

json GetCatalogItems(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    fields.OptionalText("CatalogVersion", 64);
    return call.InTransaction([](RequestContext& context, const std::string&) -> json {
        json catalog = json::array();
        for (const CatalogItem& item : context.seed.catalog)
            catalog.push_back(item.record);
        return {{"Catalog", catalog}};
    });
}

// The item points into the seed data and is not owned; ReadReceipt returns only with it set.
struct Receipt {
    std::string orderId;
    const CatalogItem* item = nullptr;
};

// Verifies the signature over the exact text received and parses it only afterwards, so no field
// is read from a receipt that the store's key did not sign.
Receipt ReadReceipt(const SeedData& seed, const std::string& receiptJson, const std::string& signature) {
    std::optional<Blob> signatureBytes = Crypto::DecodeBase64(signature);
    if (!signatureBytes || !Crypto::VerifyEd25519(seed.storePublicKey, receiptJson, *signatureBytes)) {
        throw InvalidReceipt("The receipt signature is not valid");
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so meets the same refusal as an array or a number.
    json receipt = json::parse(receiptJson, nullptr, false);
    if (!receipt.is_object())
        throw InvalidReceipt("The receipt is not a JSON object");
    Arguments purchase(receipt, Arguments::Refusal::Api);
    Receipt result;
    result.orderId = purchase.Text("orderId", 128);
    if (!seed.storePackageName.empty() && purchase.Text("packageName", 128) != seed.storePackageName) {
        throw InvalidReceipt("The receipt is for another application");
    }
    result.item = seed.FindCatalogItem(purchase.Text("productId", 128));
    if (result.item == nullptr)
        throw InvalidReceipt("The receipt names an unknown product");
    if (purchase.Int("purchaseState", 0, 2) != 0)
        throw InvalidReceipt("The purchase is not completed");
    return result;
}

// Must run once per order, because each call adds the currencies again; the orders row written by
// the caller ensures that.
void Redeem(RequestContext& context, const std::string& playerId, const CatalogItem& item) {
    Wallet wallet(context, playerId);
    for (const auto& [code, amount] : item.currencies)
        wallet.Add(code, amount);
    UserDataStore data(context, playerId);
    // The keys have the form that Unlocks::PurchaseKey builds, so IsUnlocked finds these flags.
    for (const std::string& unlock : item.items)
        data.SetBool("Unlocked_" + unlock, true);
    if (item.freeVideoAllowance > 0) {
        data.SetBool("Unlocked_FreeVideoTokens", true);
        // MAX keeps a larger allowance that the player already has.
        context.db.Run("UPDATE players SET free_video_daily = MAX(free_video_daily, ?) WHERE player_id = ?",
                       item.freeVideoAllowance, playerId);
        // Today's refill may have run with the old allowance, so the balance is topped up: with an
        // allowance of 5 and 2 tokens left, 3 are added. If this Balance call does the refill
        // itself, it reads the raised column and nothing is added.
        std::int64_t today = wallet.Balance(GameConstants::FREE_VIDEO_TOKEN);
        if (today < item.freeVideoAllowance)
            wallet.Add(GameConstants::FREE_VIDEO_TOKEN, item.freeVideoAllowance - today);
    }
}

json ValidateGooglePlayPurchase(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::string currencyCode = fields.Text("CurrencyCode", 8);
    std::int64_t price = fields.Int("PurchasePrice", 0, 100'000'000);
    std::string receiptJson = fields.Text("ReceiptJson", MAX_RECEIPT);
    std::string signature = fields.Text("Signature", 512);
    Receipt receipt = ReadReceipt(call.Seed(), receiptJson, signature);
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
        // Lookup, order row and grants share one transaction, so a failing grant also takes back
        // the order row and the receipt can be sent again.
        if (context.db.QueryInt("SELECT 1 FROM orders WHERE order_id = ?", receipt.orderId)) {
            throw ApiError(400, "ReceiptAlreadyUsed", 1032, "The receipt was already redeemed");
        }
        context.db.Run(
            "INSERT INTO orders (order_id, player_id, product_id, redeemed_ms) VALUES (?, ?, ?, ?)",
            receipt.orderId, playerId, receipt.item->itemId, context.nowMs);
        Redeem(context, playerId, *receipt.item);
        // Currency code and price are only echoed here; what is granted depends on the receipt's
        // product.
        json fulfilled = {{"ItemId", receipt.item->itemId},
                          {"RecordedPriceAndCurrency", {{"CurrencyCode", currencyCode}, {"Price", price}}}};
        return {{"Fulfillments", json::array({fulfilled})}};
    });
}

json GetActiveSale(FunctionCall& call) {
    const std::vector<std::string>& items = call.context.seed.saleItems;
    if (items.empty())
        throw ScriptError("No active sale");
    std::int64_t day = UtcTime::DayIndex(call.context.nowMs);
    std::int64_t count = static_cast<std::int64_t>(items.size());
    // The sale moves on by one item per UTC day: with 5 items, day 19856 gives index 1. Adding
    // count before the second modulo keeps the index in range for negative days: day -1 with 3
    // items gives 2.
    const std::string& name = items[static_cast<std::size_t>(((day % count) + count) % count)];
    return {{"Name", name}, {"ResetTime", UtcTime::FormatIso8601(UtcTime::DayStartMs(day + 1))}};
}

}  // namespace

void StoreOperations::Register(OperationTable& table) {
    table.Add("GetCatalogItems", {true, GetCatalogItems});
    table.Add("ValidateGooglePlayPurchase", {true, ValidateGooglePlayPurchase});
}

void StoreOperations::RegisterFunctions(CloudScript& script) {
    script.Add("GetActiveSale", GetActiveSale);
}

}  // namespace backend
