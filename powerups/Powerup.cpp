/*
 * Takes an effect's visual away in two steps: the particles stop at once, and the object is hidden
 * after a delay, so particles already in the air can fade out.
 */
#include "powerups/Powerup.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& Powerup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Powerup, ObjectPools::AutoReaddToPoolOnDisable>("Powerup", [](auto& t) {
            t.Field("Player", &Powerup::Player)
                .Field("Duration", &Powerup::Duration)
                .Field("ParticleSystemDestroyDelay", &Powerup::ParticleSystemDestroyDelay)
                .Field("ParticleSystemInstance", &Powerup::ParticleSystemInstance)
                .Method(DISABLE_PARTICLE_SYSTEM_METHOD_NAME, &Powerup::DisableParticleSystem)
                .Method(DO_DISABLE_PARTICLE_SYSTEM_METHOD_NAME, &Powerup::DoDisableParticleSystem);
        });
    return type;
}

void Powerup::DisableParticleSystem() {
    engine::GameObject* visual = ParticleSystemInstance.Get();
    if (!visual)
        return;
    if (engine::ParticleSystem* particles = visual->GetComponentInChildren<engine::ParticleSystem>(true))
        particles->Stop();
    // Health looks this call up by the same name to cancel it. The visual is resolved when the
    // call fires, not now, so a visual put into ParticleSystemInstance in the meantime would be
    // the one hidden.
    Invoke(DO_DISABLE_PARTICLE_SYSTEM_METHOD_NAME, ParticleSystemDestroyDelay,
           [this] { DoDisableParticleSystem(); });
}

void Powerup::DoDisableParticleSystem() {
    if (engine::GameObject* visual = ParticleSystemInstance.Get())
        visual->SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
