/*
 * Builds a player's loadout JSON from stored user data. The gun is settled first, because the skin
 * and slot keys start with its name.
 */
#include "backend/Loadouts.h"

#include "backend/Unlocks.h"
#include "backend/UserDataStore.h"

namespace backend {

std::string Loadouts::EquippedGun(RequestContext& context, const std::string& playerId) {
    std::string gun = UserDataStore(context, playerId).GetOr("SelectedGun", DEFAULT_GUN);
    // Ownership is checked at each call; falling back to the default leaves the stored choice
    // unchanged.
    return Unlocks(context, playerId).IsUnlocked(gun) ? gun : std::string(DEFAULT_GUN);
}

nlohmann::json Loadouts::Current(RequestContext& context, const std::string& playerId,
                                 const nlohmann::json& powerupInfo) {
    UserDataStore data(context, playerId);
    std::string gun = EquippedGun(context, playerId);
    nlohmann::json loadout = {{"Gun", gun}, {"Skin", data.GetOr(gun + "_Skin", "Standard")}};
    for (int slot = 1; slot <= 3; ++slot) {
        std::string key = "Slot" + std::to_string(slot);
        loadout[key] = data.GetOr(gun + "_" + key, "");
    }
    // Anything but an array becomes an empty one.
    loadout["PowerupInfo"] = powerupInfo.is_array() ? powerupInfo : nlohmann::json::array();
    return loadout;
}

}  // namespace backend
