#pragma once
// Base of the power-up effect objects. An effect acts when its object starts (each kind in its own
// start hook); the timed kinds register their end time with the player's PlayerPowerupManager and
// show a visual on the player, which DisableParticleSystem stops and later hides.

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Powerups {

class Powerup : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(Powerup)
public:
    static constexpr const char* DO_DISABLE_PARTICLE_SYSTEM_METHOD_NAME = "DoDisableParticleSystem";
    static constexpr const char* DISABLE_PARTICLE_SYSTEM_METHOD_NAME = "DisableParticleSystem";

    // The receiver.
    engine::Handle<Dunmarch::Player> Player;
    // Seconds.
    float Duration = 0;
    float ParticleSystemDestroyDelay = 3;
    // The effect's visual on the player; empty for none.
    engine::Handle<engine::GameObject> ParticleSystemInstance;

    // Stops the visual's particles and hides it ParticleSystemDestroyDelay seconds later.
    virtual void DisableParticleSystem();
    virtual void DoDisableParticleSystem();

protected:
    Powerup() = default;
    void OnStart() override = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
