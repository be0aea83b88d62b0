#pragma once
// A player's loadout as the leaderboard details show it: {"Gun", "Skin", "Slot1", "Slot2",
// "Slot3", "PowerupInfo": [{"IsBoosted", "Name"}]}. A snapshot is taken when a match starts and
// kept with each board score it raises.

#include <string>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"

namespace backend {

class Loadouts {
public:
    static constexpr std::string_view DEFAULT_GUN = "Glock";

    // The equipped gun ("Glock" when the stored one is not owned), its skin and slot options, and
    // the given power-up records.
    static nlohmann::json Current(RequestContext& context, const std::string& playerId,
                                  const nlohmann::json& powerupInfo);
    static std::string EquippedGun(RequestContext& context, const std::string& playerId);
};

}  // namespace backend
