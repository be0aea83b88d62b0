#pragma once
// One reward earned by a statistics upload or by collecting an assignment. JSON keys equal the
// field names. The online facade exposes it as PlayFabInterface::RewardsResponse.

#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

class RewardsResponse {
public:
    static const engine::TypeInfo& StaticType();

    // "GP" for gold pieces; other texts for other kinds of reward.
    std::string Type;
    int Amount = 0;
    // The player level that earned it.
    int Level = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
