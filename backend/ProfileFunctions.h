#pragma once
// "UpdateUserData" {"data": {key: text}} (every key checked by UserDataRules before any is
// written), "ChangeName" (pays the pending display-name change), "GetPlayerLoadout"
// {"playerId", "difficulty", "isWeekly", "isTimeTrial"} (the loadout of the player's score on
// that board, else the player's current loadout) and "ClearGameInfo" (clears the announced
// leaderboard reward).

#include "backend/CloudScript.h"

namespace backend {

class ProfileFunctions {
public:
    static constexpr std::size_t MAX_KEYS_PER_UPDATE = 64;

    static void Register(CloudScript& script);
};

}  // namespace backend
