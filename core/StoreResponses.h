#pragma once
// Records of the store: the current daily sale and the custom data of a catalog item.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/DateTime.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model::API {

class ActiveSaleResponse {
public:
    // "Name" (text) and "ResetTime" (ISO 8601 with offset) are required; nullopt with `error` set
    // otherwise.
    static std::optional<ActiveSaleResponse> FromJson(const nlohmann::json& json, std::string& error);

    // The catalog item on sale.
    std::string Name;
    // When the sale ends.
    engine::DateTime ResetTime;
};

class IAPItemCustomDataResponse {
public:
    // Read but not used.
    int FVA = 0;
    int DiscountPercent = 0;
    // Undiscounted price in cents.
    int OriginalPrice = 0;
    // A gun that comes with the item; empty for none.
    std::string Gun;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model::API
