// The store: the catalog that becomes the store's products, the validation of a purchase receipt,
// and the product on sale today.
#include <string>
#include <vector>

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "online/CloudScriptResult.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;

namespace {

// Used for prices and for bundled amounts; the second argument only words the warning. Anything
// but an object gives an empty map, and a bad amount drops just its own entry: {"GP": 100, "XX":
// "abc"} gives GP 100 alone.
std::map<std::string, int> ReadAmounts(const json& object, const std::string& what) {
    std::map<std::string, int> amounts;
    if (!object.is_object())
        return amounts;
    for (const auto& [code, value] : object.items()) {
        if (std::optional<int> amount = JsonFields::Int32(value))
            amounts[code] = *amount;
        else
            engine::Log::Warning("Catalog " + what + " of " + code + " is not an integer: " + value.dump());
    }
    return amounts;
}

// The id is the one required member. Missing texts become empty strings, so an incomplete item
// still reaches the store.
std::optional<PlayFabInterface::CatalogItem> ReadCatalogItem(const json& entry) {
    std::optional<std::string> itemId = JsonFields::Text(entry, "ItemId");
    if (!itemId || itemId->empty())
        return std::nullopt;
    PlayFabInterface::CatalogItem item;
    item.ItemId = *itemId;
    item.DisplayName = JsonFields::Text(entry, "DisplayName").value_or("");
    item.Description = JsonFields::Text(entry, "Description").value_or("");
    item.CustomData = JsonFields::Text(entry, "CustomData").value_or("");
    item.VirtualCurrencyPrices = ReadAmounts(JsonFields::Object(entry, "VirtualCurrencyPrices"), "price");
    const json& bundle = JsonFields::Object(entry, "Bundle");
    item.BundledVirtualCurrencies =
        ReadAmounts(JsonFields::Object(bundle, "BundledVirtualCurrencies"), "amount");
    // Entries that are not texts are skipped without a log entry. The rest keep their order, and a
    // name listed twice stays twice, which lets a bundle hold two of the same item.
    if (const json* bundled = JsonFields::Member(bundle, "BundledItems"); bundled && bundled->is_array()) {
        for (const json& name : *bundled) {
            if (name.is_string())
                item.BundledItems.push_back(name.get<std::string>());
        }
    }
    return item;
}

}  // namespace

// An empty result means the item has no price in that currency, which differs from a price of 0.
std::optional<int> PlayFabInterface::CatalogItem::PriceIn(const std::string& currencyCode) const {
    auto found = VirtualCurrencyPrices.find(currencyCode);
    // The price is wrapped explicitly because the conditional needs a common type, and nullopt and
    // a plain int have none.
    return found == VirtualCurrencyPrices.end() ? std::nullopt : std::optional<int>(found->second);
}

// Keeps the catalog's order. An entry without a usable id is logged and left out; it does not
// spoil the rest. Anything but an array gives an empty list, which GetIAPItems treats as a
// failure.
std::vector<PlayFabInterface::CatalogItem> PlayFabInterface::ReadCatalog(const json& catalog) {
    std::vector<CatalogItem> items;
    if (!catalog.is_array())
        return items;
    for (const json& entry : catalog) {
        if (std::optional<CatalogItem> item = ReadCatalogItem(entry))
            items.push_back(std::move(*item));
        else
            engine::Log::Warning("Catalog item without an ItemId left out: " + entry.dump());
    }
    return items;
}

void PlayFabInterface::GetIAPItems(CatalogListener StoreListener, Callback callback) {
    if (!RequireSession(callback))
        return;
    // The request carries a single custom data object, so the listener and the callback are packed
    // together and stay alive until the answer arrives.
    auto data = std::make_shared<StoreListenerCallback>(std::move(StoreListener), std::move(callback));
    Send(
        "GetCatalogItems", WithSession(json::object()), data,
        [](const services::BackendResult& result) {
            // The cast is unchecked and relies on the Send call above passing a
            // StoreListenerCallback. Change both together.
            auto* carried = static_cast<const StoreListenerCallback*>(result.customData.get());
            const json* catalog = JsonFields::Member(result.data, "Catalog");
            // A missing catalog, an empty one and one whose entries were all left out end in the
            // same failure, and the listener is not called.
            std::vector<CatalogItem> items = catalog ? ReadCatalog(*catalog) : std::vector<CatalogItem>();
            if (items.empty()) {
                engine::Log::Error("Error - no Items in store catalog");
                Answer(carried->callback, Failure("No items in the catalog"));
                return;
            }
            // The listener gets the products before the callback reports success, so the store is
            // already filled when the caller goes on. A request made without a listener is still
            // answered.
            if (carried->StoreListener)
                carried->StoreListener(items);
            Answer(carried->callback, Response(true));
        },
        [](const services::BackendResult& error) {
            engine::Log::Error("Error getting catalog items: " + error.error.errorMessage);
            SafeCallCallbackFromError(error);
        });
}

// Passes the receipt and signature on as given and reports the verdict. No balance or product
// changes locally, so a caller that needs the new state must read it after a success.
void PlayFabInterface::ValidateGooglePlayPurchase(const std::string& CurrencyCode, int PurchasePrice,
                                                  const std::string& Receipt, const std::string& Signature,
                                                  Callback callback) {
    json body = WithSession({{"CurrencyCode", CurrencyCode},
                             {"PurchasePrice", PurchasePrice},
                             {"ReceiptJson", Receipt},
                             {"Signature", Signature}});
    Send(
        "ValidateGooglePlayPurchase", std::move(body), std::move(callback),
        [](const services::BackendResult& result) {
            engine::Log::Info("Validation Successful");
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& error) {
            engine::Log::Error("Validation failed: " + error.error.GenerateErrorReport());
            engine::Log::Error("PlayFab Error: " + error.error.GenerateErrorReport());
            // Answers directly so that the error code reaches the caller along with the message,
            // which lets it tell kinds of rejection apart.
            Answer(CarriedCallback(error),
                   Response(false, Response::Error(error.error.errorMessage, error.error.errorCode)));
        });
}

// Checks with RequireLoggedIn, where the catalog request uses RequireSession. The function result
// is handed on unread.
void PlayFabInterface::GetSaleItem(Callback callback) {
    if (!RequireLoggedIn(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("GetActiveSale"), std::move(callback),
         [](const services::BackendResult& result) {
             CloudScriptResult script = CloudScriptResult::From(result.data);
             if (script.Error) {
                 SafeCallCallbackFromResult(result, Failure(script.Error->Message));
                 return;
             }
             // A null result is a success too, so the caller must look at what it received before
             // using it as a product.
             SafeCallCallbackFromResult(result, Response(true, Response::Error(), script.FunctionResult));
         });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
