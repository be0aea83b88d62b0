#pragma once
// Rewarded videos (see AdLedger.h for what each ad type grants):
//   "LogAdStarted" {"placementId", "adType"} -> {"Success": true}
//   "LogAdCompleted" {"placementId", "success"} -> {"UpdateCurrency": true, "CT", "VT", "GP",
//       "FV"} for a finished video, {"UpdateCurrency": false} otherwise
//   "SubtractVideoToken" {"adType" (optional)} -> spends one free video, grants the ad type's
//       reward and answers the balances as "LogAdCompleted" does
//   "ShouldShowAdForLife" -> {"ShowAdForLife"}: true unless an extra-life video finished within
//       the economy's ExtraLifeCooldownSeconds

#include "backend/CloudScript.h"

namespace backend {

class AdFunctions {
public:
    static void Register(CloudScript& script);
};

}  // namespace backend
