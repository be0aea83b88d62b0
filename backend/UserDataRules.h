#pragma once
// The user-data keys that a player may set with "UpdateUserData", and what each accepts:
//   "SelectedGun"                a gun the player owns
//   "<Powerup>_Equipped"         "True" for an owned power-up, or "False"
//   "<Powerup>_Boosted"          "False" only (boosts are bought with "PurchasePowerupBoost")
//   "Unlocked_<name>"            "True" once the level ladder (or a location's unlock level) has
//                                reached it; purchases go through "PurchaseUnlock"
//   "<Gun>_Skin"                 "Standard" or a skin of that gun the player owns
//   "<Gun>_Slot1".."_Slot3"      "Standard" or an option of that slot the player owns
// Everything else is refused. Booleans are stored as "True"/"False".

#include <string>

#include "backend/RequestContext.h"
#include "backend/Unlocks.h"

namespace backend {

class UserDataRules {
public:
    UserDataRules(RequestContext& context, const std::string& playerId)
        : m_Context(context), m_Unlocks(context, playerId) {}

    // The value to store; ScriptError naming the refusal otherwise.
    std::string Check(const std::string& key, const std::string& value) const;

private:
    std::string CheckGunKey(const std::string& gun, const std::string& suffix,
                            const std::string& value) const;
    std::string CheckPowerupKey(const std::string& powerup, const std::string& suffix,
                                const std::string& value) const;
    std::string CheckUnlock(const std::string& name, const std::string& value) const;

    RequestContext& m_Context;
    Unlocks m_Unlocks;
};

}  // namespace backend
