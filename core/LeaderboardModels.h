#pragma once
// Loadouts shown on the leaderboards, and the power-up entry that the start-game request sends.

#include <string>
#include <vector>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model {

class LeaderboardPowerupInfo {
public:
    bool IsBoosted = false;
    // A power-up name.
    std::string Name;

    static const engine::TypeInfo& StaticType();
};

class LeaderboardDetailsModel {
public:
    std::string Gun;
    std::string Skin;
    // Options of slot 1 (accuracy), 2 (ammunition) and 3 (fire mode); empty for none.
    std::string Slot1;
    std::string Slot2;
    std::string Slot3;
    std::vector<LeaderboardPowerupInfo> PowerupInfo;

    static const engine::TypeInfo& StaticType();
};

// The active weekly challenge as the level selection shows it; filled from the received recipe.
class Challenge {
public:
    std::string Name;
    std::string Description;
    std::string Level;
};

}  // namespace QuarnSoftware::Dunmarch::Model
