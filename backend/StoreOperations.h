#pragma once
// The store: GetCatalogItems, ValidateGooglePlayPurchase and the server function
// "GetActiveSale" ({"Name": the item on sale today, "ResetTime": the end of the UTC day}).
//
// A purchase is redeemed when its receipt (the purchase data JSON) carries a valid Ed25519
// signature of the store's key, names this game's package and a catalog item, is in the
// purchased state, and its orderId has not been redeemed before. Redeeming grants the item's
// bundled currencies and unlocks; an item with a free-video allowance ("FVA") also sets
// "Unlocked_FreeVideoTokens" and raises the player's daily free videos.

#include "backend/CloudScript.h"
#include "backend/Operations.h"

namespace backend {

class StoreOperations {
public:
    static void Register(OperationTable& table);
    static void RegisterFunctions(CloudScript& script);
};

}  // namespace backend
