#pragma once
// "StartGame" and "UpdateStats".
//
// StartGame {"difficulty", "isTimeTrial", "level", "powerups"} checks that the difficulty, the
// location and the power-ups are open to the player, takes a challenge token for the weekly
// challenge, spends the boosts of the boosted power-ups and opens a match:
// {"Success": true, "MatchId"}.
//
// UpdateStats {"stats": {name: int}, "matchId"} counts one finished match. The match id makes the
// upload idempotent: a repeated id answers the first answer again and counts nothing. The scores
// go to the boards of the player's open match (the one named by the id, else the latest one
// started and not yet uploaded); an upload without an open match still counts statistics and
// experience but scores on no board. Answer: {"Stats": [{counter: value, ...}], "Rewards": [...],
// "CurrencyAwarded", "MatchId"}.

#include "backend/CloudScript.h"

namespace backend {

class MatchFunctions {
public:
    static void Register(CloudScript& script);
};

}  // namespace backend
