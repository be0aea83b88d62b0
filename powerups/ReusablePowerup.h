#pragma once
// A power-up that acts when it starts and again each time its pool hands it out once more (the
// health and the grenade). The first activation acts from the start hook, as every power-up does;
// later ones act inside the pool's hand-out, when the object is enabled again.

#include "powerups/Powerup.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class ReusablePowerup : public Powerup {
    DUNMARCH_COMPONENT(ReusablePowerup)
protected:
    ReusablePowerup() = default;

    virtual void Act() = 0;

    void OnStart() override;
    void OnEnabled() override;

private:
    bool m_Started = false;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
