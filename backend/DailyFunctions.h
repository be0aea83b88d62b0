#pragma once
// The daily side of the game:
//   "DailyRewardCheck" -> {"IsRewardedLogin", "Reward", "Streak", "HasLoggedInToday",
//       "FreeVideoAllowance"}: the first check of a UTC day pays the economy's reward for the
//       streak day (consecutive days; the last table entry repeats), later checks pay nothing
//   "GetDailyAssignments" / "RefreshAssignments" (75 GP) -> {"Assignments", "ResetTime"}
//   "CollectAssignmentReward" {"dataName", "watchedAd"} -> {"NewCurrency", "Success",
//       "DataName", "LevelUpRewards"}; a doubled collection needs a finished (or free) video of
//       type ASSIGNMENT_COLLECTION; an "EXP" reward is experience with its level-up rewards

#include "backend/CloudScript.h"

namespace backend {

class DailyFunctions {
public:
    static void Register(CloudScript& script);
};

}  // namespace backend
