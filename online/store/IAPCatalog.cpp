/*
 * Holds one shared catalog and reads an item's optional parts, giving nullopt for unusable custom
 * data and 0 for a missing price.
 */
#include "online/store/IAPCatalog.h"

#include "core/Constants.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

IAPCatalog& IAPCatalog::Instance() {
    static IAPCatalog catalog;
    return catalog;
}

std::optional<Model::API::IAPItemCustomDataResponse> IAPCatalog::ReadCustomData(const CatalogItem& item) {
    if (item.CustomData.empty())
        return std::nullopt;
    // The false argument turns off exceptions: malformed text gives a discarded value, which the
    // is_object check rejects along with arrays and plain values.
    nlohmann::json data = nlohmann::json::parse(item.CustomData, nullptr, false);
    if (!data.is_object()) {
        engine::Log::Error("Custom data of " + item.ItemId + " is not a JSON object: " + item.CustomData);
        return std::nullopt;
    }
    Model::API::IAPItemCustomDataResponse record;
    engine::ReadContext context("custom data of " + item.ItemId);
    context.warnUnknownKeys = false;
    // A failed read returns nullopt, so a half-filled record does not reach the caller.
    if (!Model::API::IAPItemCustomDataResponse::StaticType().Read(&record, data, context))
        return std::nullopt;
    return record;
}

int IAPCatalog::RealMoneyPrice(const CatalogItem& item) {
    return item.PriceIn(Utility::Constants::REAL_MONEY_CODE).value_or(0);
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
