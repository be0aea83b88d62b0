#pragma once
// What the player and its power-ups call on their in-match display. The display itself lives in a
// folder above this one and derives from this class; Player::HUD holds it as a PlayerHud.

#include "core/Pausable.h"

namespace QuarnSoftware::Dunmarch::UI {

class PlayerHud : public Utility::Pausable {
    DUNMARCH_COMPONENT(PlayerHud)
public:
    // Health text, bar and damage effects from the player's PlayerHealth; TookDamage flashes.
    virtual void UpdateHealth(bool TookDamage) = 0;
    // The grenade count from the player's PlayerPowerupManager::GetGrenadeCount.
    virtual void UpdateGrenades() = 0;

protected:
    PlayerHud() = default;
};

}  // namespace QuarnSoftware::Dunmarch::UI
