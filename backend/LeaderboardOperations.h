#pragma once
// GetLeaderboard, GetLeaderboardAroundPlayer and GetFriendLeaderboard (no friends exist, so the
// list is always empty).

#include "backend/Operations.h"

namespace backend {

class LeaderboardOperations {
public:
    static void Register(OperationTable& table);
};

}  // namespace backend
