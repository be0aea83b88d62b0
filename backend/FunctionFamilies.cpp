/*
 * Passes one dispatcher to each function family in turn, so that their functions all end up
 * registered with the same CloudScript.
 */
#include "backend/FunctionFamilies.h"

#include "backend/AdFunctions.h"
#include "backend/ChallengeFunctions.h"
#include "backend/DailyFunctions.h"
#include "backend/MatchFunctions.h"
#include "backend/ProfileFunctions.h"
#include "backend/PurchaseFunctions.h"
#include "backend/StoreOperations.h"

namespace backend {

void FunctionFamilies::RegisterAll(CloudScript& script) {
    MatchFunctions::Register(script);
    ProfileFunctions::Register(script);
    PurchaseFunctions::Register(script);
    ChallengeFunctions::Register(script);
    DailyFunctions::Register(script);
    AdFunctions::Register(script);
    // The store's functions register through a differently named method than the families above.
    StoreOperations::RegisterFunctions(script);
}

}  // namespace backend
