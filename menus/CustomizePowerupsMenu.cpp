/*
 * Flips the equipped flags of six power-ups in the shared user data, shows them as icons and sends
 * them to the backend. The toggle operations go through Toggle, which changes the flag, redraws
 * the icons from the stored flags and marks the page as changed. UpdatePlayFab reads the same
 * flags back and sends them only if that mark is set, so toggling causes no request by itself.
 * Unlocking is a separate path: it sends one key and, when its callback runs, refreshes the lock
 * state of the checkers from the level ladder.
 */
#include "menus/CustomizePowerupsMenu.h"

#include <map>
#include <string>
#include <utility>

#include "core/Constants.h"
#include "core/PlayerLevelLadder.h"
#include "core/UtilsFields.h"
#include "engine/base/Log.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/GunLockedChecker.h"
#include "menus/MainMenu2.h"
#include "menus/PowerupUnlocks.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;

// Registers the fields and methods under text names, built once on the first call. ChangesMade is
// left out because it is run-time state of the page. Renaming a string here breaks whatever refers
// to the member by that name.
const engine::TypeInfo& CustomizePowerupsMenu::StaticType() {
    using M = CustomizePowerupsMenu;
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<M, QuarnSoftware::UI::Utility::Page>(
        "CustomizePowerupsMenu", [](auto& t) {
            t.Field("HealthPowerupEquippedIcon", &M::HealthPowerupEquippedIcon)
                .Field("DoubleDamagePowerupEquippedIcon", &M::DoubleDamagePowerupEquippedIcon)
                .Field("DoubleExperiencePowerupEquippedIcon", &M::DoubleExperiencePowerupEquippedIcon)
                .Field("GrenadePowerupEquippedIcon", &M::GrenadePowerupEquippedIcon)
                .Field("RapidFirePowerupEquippedIcon", &M::RapidFirePowerupEquippedIcon)
                .Field("InvulnerabilityPowerupEquippedIcon", &M::InvulnerabilityPowerupEquippedIcon)
                .Field("UnlockableCheckers", &M::UnlockableCheckers)
                .Field("MainMenu", &M::MainMenu)
                .Field("Modal", &M::Modal)
                .Method("ToggleHealthPowerup", &M::ToggleHealthPowerup)
                .Method("ToggleDamagePowerup", &M::ToggleDamagePowerup)
                .Method("ToggleExperiencePowerup", &M::ToggleExperiencePowerup)
                .Method("ToggleGrenadePowerup", &M::ToggleGrenadePowerup)
                .Method("ToggleRapidFirePowerup", &M::ToggleRapidFirePowerup)
                .Method("ToggleInvulnerabilityPower", &M::ToggleInvulnerabilityPower)
                .Method("UpdatePlayFab", &M::UpdatePlayFab)
                .Method("Unlock", &M::Unlock)
                .Method("SetupUnlockedStatus", &M::SetupUnlockedStatus)
                .Method("SetupEquippedStatus", &M::SetupEquippedStatus);
        });
    return type;
}

void CustomizePowerupsMenu::OnCreate() {
    Page::OnCreate();
    // The checkers get the page's own menu and modal, so those two handles must be set before the
    // page is created.
    PowerupUnlocks::HandMenuTo(UnlockableCheckers, MainMenu, Modal);
}

void CustomizePowerupsMenu::ToggleHealthPowerup() {
    Toggle(Constants::HEALTH_POWERUP_EQUIPPED);
}
void CustomizePowerupsMenu::ToggleDamagePowerup() {
    Toggle(Constants::DOUBLE_DAMAGE_POWERUP_EQUIPPED);
}
void CustomizePowerupsMenu::ToggleExperiencePowerup() {
    Toggle(Constants::DOUBLE_EXPERIENCE_POWERUP_EQUIPPED);
}
void CustomizePowerupsMenu::ToggleGrenadePowerup() {
    Toggle(Constants::GRENADE_POWERUP_EQUIPPED);
}
void CustomizePowerupsMenu::ToggleRapidFirePowerup() {
    Toggle(Constants::RAPID_FIRE_POWERUP_EQUIPPED);
}
void CustomizePowerupsMenu::ToggleInvulnerabilityPower() {
    Toggle(Constants::INVULNERABILITY_POWERUP_EQUIPPED);
}

// A key with no flag in the user data counts as not equipped, so callers need no null check.
bool CustomizePowerupsMenu::IsEquipped(const std::string& key) {
    const bool* flag = Utility::UtilsFields::UserDataBool(key);
    return flag && *flag;
}

// Writes through the pointer into the user data, so the new value is visible to IsEquipped at
// once. If the key has no flag, nothing flips, but the page is still marked as changed and the
// next UpdatePlayFab sends "False" for that key.
void CustomizePowerupsMenu::Toggle(const std::string& key) {
    if (bool* flag = Utility::UtilsFields::UserDataBool(key))
        *flag = !*flag;
    SetupEquippedStatus();
    ChangesMade = true;
}

void CustomizePowerupsMenu::SetupEquippedStatus() {
    // Pairs the icons with their keys by address, so the loop works on the page's own handles. A
    // new power-up needs a row here and a key in the list in UpdatePlayFab, or it is shown but not
    // saved, or saved but not shown.
    const std::pair<engine::Handle<engine::Image>*, const char*> icons[] = {
        {&HealthPowerupEquippedIcon, Constants::HEALTH_POWERUP_EQUIPPED},
        {&DoubleDamagePowerupEquippedIcon, Constants::DOUBLE_DAMAGE_POWERUP_EQUIPPED},
        {&DoubleExperiencePowerupEquippedIcon, Constants::DOUBLE_EXPERIENCE_POWERUP_EQUIPPED},
        {&GrenadePowerupEquippedIcon, Constants::GRENADE_POWERUP_EQUIPPED},
        {&RapidFirePowerupEquippedIcon, Constants::RAPID_FIRE_POWERUP_EQUIPPED},
        {&InvulnerabilityPowerupEquippedIcon, Constants::INVULNERABILITY_POWERUP_EQUIPPED}};
    for (const auto& [icon, key] : icons) {
        if (engine::Image* image = icon->Get())
            image->GetGameObject().SetActive(IsEquipped(key));
    }
}

// Matches ladder rewards to checkers by name. A reward without a checker is passed over, and a
// checker whose name is not on the ladder keeps its present state.
void CustomizePowerupsMenu::SetupUnlockedStatus() {
    for (const auto& [level, reward] : PlayerLevelLadder::GetUnlockableRewards()) {
        for (const engine::Handle<GunLockedChecker>& handle : UnlockableCheckers) {
            GunLockedChecker* checker = handle.Get();
            if (!checker || checker->Unlockable != reward.Name)
                continue;
            // The level goes in before the status is refreshed, so that the refresh can work with
            // the level just set.
            checker->SetLevel(level);
            checker->SetUnlockedStatus();
            // Ends the search for this reward only: the first checker with the name is updated,
            // and a second one with the same name would not be.
            break;
        }
    }
}

void CustomizePowerupsMenu::Unlock(const std::string& key) {
    // Captures a handle instead of the bare pointer because the page may be destroyed before the
    // callback runs; Get then gives null and the refresh is skipped.
    PowerupUnlocks::SendUnlock(key, [self = engine::Handle<CustomizePowerupsMenu>(this)] {
        if (CustomizePowerupsMenu* menu = self.Get())
            menu->SetupUnlockedStatus();
    });
}

void CustomizePowerupsMenu::UpdatePlayFab() {
    if (ChangesMade) {
        std::map<std::string, std::string> data;
        // Sends the full set of six, not just the toggled ones, as text. With only the health flag
        // set, the map holds "True" for that key and "False" for the other five.
        for (const char* key :
             {Constants::HEALTH_POWERUP_EQUIPPED, Constants::DOUBLE_DAMAGE_POWERUP_EQUIPPED,
              Constants::DOUBLE_EXPERIENCE_POWERUP_EQUIPPED, Constants::GRENADE_POWERUP_EQUIPPED,
              Constants::RAPID_FIRE_POWERUP_EQUIPPED, Constants::INVULNERABILITY_POWERUP_EQUIPPED})
            data[key] = IsEquipped(key) ? "True" : "False";
        PlayFabInterface::UpdatePlayerData(data, [](const PlayFabInterface::Response& response) {
            if (!response.IsSuccess)
                engine::Log::Error(
                    "Error updating powerup equipped status: " + response.ErrorMessage.Message +
                    ". Whatever the player seleted will be used, which may or may not be what they "
                    "are allowed to use.");
        });
    }
    // Cleared without waiting for the answer, so another call with no toggle in between sends
    // nothing.
    ChangesMade = false;
}

}  // namespace QuarnSoftware::Dunmarch::UI
