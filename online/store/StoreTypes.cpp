/*
 * Fills the global type registry with the seven store classes, one Add call per class; nothing
 * here finds types by itself, so a new store component or record needs both its include and its
 * own Add line in RegisterStoreTypes.
 */
#include "online/store/StoreTypes.h"

#include "engine/base/FieldTable.h"
#include "online/store/CurrencyStore.h"
#include "online/store/FreeVideoTokenButtonTextChanger.h"
#include "online/store/IAPDefinitionsScriptableObject.h"
#include "online/store/OptInAdModal.h"
#include "online/store/PurchaseCard.h"
#include "online/store/SaleController.h"
#include "online/store/VideoAdPlayer.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

void RegisterStoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<VideoAdPlayer>();
    registry.Add<OptInAdModal>();
    registry.Add<FreeVideoTokenButtonTextChanger>();
    registry.Add<IAPDefinitionsScriptableObject>();
    registry.Add<PurchaseCard>();
    registry.Add<CurrencyStore>();
    registry.Add<SaleController>();
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
