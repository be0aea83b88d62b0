/*
 * Supports the unlocking of power-ups: it passes the menu references to the lock checkers, stores
 * an unlock in the player data and reads the error text out of an answer. None of this keeps
 * state; the result of a store comes back through a callback.
 */
#include "menus/PowerupUnlocks.h"

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "engine/base/Log.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/GunLockedChecker.h"
#include "menus/MainMenu2.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI::PowerupUnlocks {

using Social::Playfab::PlayFabInterface;

void HandMenuTo(const std::vector<engine::Handle<GunLockedChecker>>& checkers,
                const engine::Handle<MainMenu2>& menu, const engine::Handle<BuyMoreCurrencyModal>& modal) {
    for (const engine::Handle<GunLockedChecker>& handle : checkers) {
        if (GunLockedChecker* checker = handle.Get()) {
            checker->mainMenu = menu;
            checker->BuyMoneyModal = modal;
        }
    }
}

// onSuccess runs only after the backend has accepted the value. It is called unchecked, so it must
// hold a function; a failure reaches the log but not the caller.
void SendUnlock(const std::string& key, std::function<void()> onSuccess) {
    PlayFabInterface::UpdatePlayerData(
        Utility::Constants::UNLOCKED + key, "True",
        [onSuccess = std::move(onSuccess)](const PlayFabInterface::Response& response) {
            if (!response.IsSuccess) {
                engine::Log::Error("Unable to update unlock status due to an error updating player data");
                return;
            }
            onSuccess();
        });
}

// Presence and type are checked at each step down to Error.Message, because the json library
// throws when a value is read as the wrong type; a gap on the way gives "Unknown error".
std::string ResultErrorMessage(const nlohmann::json* result) {
    if (!result || !result->is_object())
        return "Unknown error";
    auto error = result->find("Error");
    if (error == result->end() || !error->is_object())
        return "Unknown error";
    auto message = error->find("Message");
    if (message == error->end() || !message->is_string())
        return "Unknown error";
    return message->get<std::string>();
}

}  // namespace QuarnSoftware::Dunmarch::UI::PowerupUnlocks
