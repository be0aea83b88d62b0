#pragma once
// What the two power-up pages (the loadout modal and the customize page) share: handing their
// lock checkers the menu and the not-enough-GP modal, and the player-data unlock request.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal;
class GunLockedChecker;
class MainMenu2;

namespace PowerupUnlocks {

void HandMenuTo(const std::vector<engine::Handle<GunLockedChecker>>& checkers,
                const engine::Handle<MainMenu2>& menu, const engine::Handle<BuyMoreCurrencyModal>& modal);
// Sends "Unlocked_<key>" = "True"; onSuccess runs after the backend accepted it.
void SendUnlock(const std::string& key, std::function<void()> onSuccess);
// The "Error"."Message" text of a purchase result that reports no success; "Unknown error"
// when either is missing.
std::string ResultErrorMessage(const nlohmann::json* result);

}  // namespace PowerupUnlocks
}  // namespace QuarnSoftware::Dunmarch::UI
