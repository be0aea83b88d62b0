#pragma once
// The answer of the daily login check, read from the server function's result by field name.

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

class DailyRewardResponse {
public:
    static const engine::TypeInfo& StaticType();

    // This login earned a reward.
    bool IsRewardedLogin = false;
    // GP.
    int Reward = 0;
    // Consecutive days.
    int Streak = 0;
    // An earlier login today already took the check.
    bool HasLoggedInToday = false;
    // Today's free-video uses.
    int FreeVideoAllowance = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
