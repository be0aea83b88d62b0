#pragma once
// Purchases with GP. "PurchaseUnlock" {"unlockable", "isGunUnlock", "isSkinUnlock", "gun"}:
//   a skin (isSkinUnlock): "<Gun>_Unlocked_<skin>" by the skin's tier (500 / 1000 / 2000), once
//     the gun has reached the skin's level;
//   a slot option ("<Gun>:<Option>", isGunUnlock): "<Gun>_Unlocked_<Option>" priced by the gun
//     level that would unlock it (500 / 750 / 1000);
//   a gun or power-up: "Unlocked_<name>" for 1500, from 5 levels before its ladder level (items
//     not on the ladder from the economy's PurchasableFromLevel);
//   a location: "Unlocked_<scene>" for 1750, from its unlock level.
// Answer: {"Success": true, "Currency": the new GP balance, "Level", "Unlocked": the key}.
// "PurchasePowerupBoost" {"powerup"}: boosts (and equips) an owned power-up for its next match at
// the economy's boost price. Answer: {"Success": true, "Powerup", "Currency"}.

#include "backend/CloudScript.h"

namespace backend {

class PurchaseFunctions {
public:
    static void Register(CloudScript& script);
};

}  // namespace backend
