#pragma once
// The answer to collecting an assignment's reward, read from the server function's result.

#include <string>
#include <vector>

#include "core/ResponseError.h"
#include "core/RewardsResponse.h"

namespace QuarnSoftware::Dunmarch::Model::API {

class CollectAssignmentRewardResponse {
public:
    // GP balance after the reward.
    int NewCurrency = 0;
    bool Success = false;
    // The collected assignment.
    std::string DataName;
    Social::Playfab::Models::ResponseError Error;
    // Player levels gained through the reward.
    std::vector<Social::Playfab::Models::RewardsResponse> LevelUpRewards;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model::API
