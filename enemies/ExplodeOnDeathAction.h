#pragma once
// The area blast of an exploding enemy, bound in its template to the enemy's post-death callbacks
// (Enemy::PostDieAction, 0.75 s after death). The player within Radius takes the full Damage: it
// does not fall off with distance.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::Dunmarch::AI {

class ExplodeOnDeathAction : public engine::Component {
    DUNMARCH_COMPONENT(ExplodeOnDeathAction)
public:
    int Damage = 0;
    // Metres.
    float Radius = 3;
    float DamageMultiplier = 2.5f;
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    engine::AssetRef<engine::AudioClip> Clip;
    engine::Handle<engine::ObjectPool> Pool;
    std::array<engine::Collider*, 1> HitColliders{};
    int Hits = 0;
    std::uint32_t PlayerLayerMask = 0;
    engine::Handle<engine::GameObject> AudioSourceGameObject;

    // Damage = ceil(DamageMultiplier x the enemy's scaled damage); at every spawn.
    void SetupDamage(int Damage);
    void Explode();

protected:
    void OnCreate() override;

private:
    void PlaySound();
};

}  // namespace QuarnSoftware::Dunmarch::AI
