#pragma once
// The weekly challenge: "GetActiveChallenge" answers the week's spawn recipe with its "Name",
// "Description", "Level" and "ResetTime"; "CheckCanPlayChallenge" answers {"Success": true} when
// the player may start it (level 10 and a challenge token); "PurchaseChallengeToken" sells one
// token for 150 GP: {"Success": true, "CT", "GP"}.

#include "backend/CloudScript.h"

namespace backend {

class ChallengeFunctions {
public:
    static void Register(CloudScript& script);
};

}  // namespace backend
