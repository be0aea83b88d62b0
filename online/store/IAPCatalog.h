#pragma once
// The backend's store catalog, kept for the whole run (created on first use). The store page fills
// it after each catalog read; the sale offer looks its item up in it.

#include <optional>
#include <vector>

#include "core/StoreResponses.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using CatalogItem = Social::Playfab::PlayFabInterface::CatalogItem;

class IAPCatalog {
public:
    static IAPCatalog& Instance();

    // Empty at first.
    std::vector<CatalogItem> CatalogItems;

    void SetCatalogItems(std::vector<CatalogItem> items) { CatalogItems = std::move(items); }
    const std::vector<CatalogItem>& GetCatalogItems() const { return CatalogItems; }

    // The item's CustomData read by field name; nullopt when it has none or it is not a JSON
    // object of that record (logged).
    static std::optional<Model::API::IAPItemCustomDataResponse> ReadCustomData(const CatalogItem& item);
    // The real-money price in cents; 0 when the item has none.
    static int RealMoneyPrice(const CatalogItem& item);
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
