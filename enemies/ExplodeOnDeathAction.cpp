/*
 * Deals a single burst of damage around the object. SetupDamage must run before Explode, since it
 * stores the damage the blast will deal, and OnCreate prepares the mask that limits the search to
 * the player layer. Explode plays the effect and sound, then searches a sphere and damages the
 * player found there.
 */
#include "enemies/ExplodeOnDeathAction.h"

#include <cmath>
#include <span>

#include "enemies/Enemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/AttackablePlayer.h"

namespace QuarnSoftware::Dunmarch::AI {

void ExplodeOnDeathAction::OnCreate() {
    PlayerLayerMask = engine::Layers::GetMask({"Player"});
}

void ExplodeOnDeathAction::SetupDamage(int damage) {
    // Rounded up: a multiplier of 2.5 and damage of 5 give 12.5, stored as 13. The result replaces
    // Damage, so repeated calls do not compound.
    Damage = static_cast<int>(std::ceil(DamageMultiplier * static_cast<float>(damage)));
}

void ExplodeOnDeathAction::Explode() {
    // Effect and sound come before the search, so the explosion is seen and heard even when nobody
    // is in range.
    if (engine::ParticleSystem* effect = ParticleSystem.Get())
        effect->Play();
    PlaySound();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics)
        return;
    const int found = physics->OverlapSphereNonAlloc(GetTransform().Position(), Radius,
                                                     std::span(HitColliders), PlayerLayerMask);
    if (found <= 0)
        return;
    // One slot means one blast damages at most one player, once. A collider whose own object lacks
    // AttackablePlayer takes nothing.
    if (auto* player = HitColliders[0]->GetGameObject().GetComponent<Dunmarch::AttackablePlayer>())
        player->TakeDamage(Damage);
}

void ExplodeOnDeathAction::PlaySound() {
    // Uses the same pool as the enemies' death sounds; without it the blast is silent but still
    // does damage.
    if (!Pool)
        Pool = engine::ObjectPool::Find(GetWorld(), Enemy::ENEMY_SOUND_POOL_NAME);
    engine::ObjectPool* pool = Pool.Get();
    AudioSourceGameObject =
        pool ? pool->NextFree(GetTransform().Position(), engine::math::kIdentity) : nullptr;
    engine::GameObject* sound = AudioSourceGameObject.Get();
    engine::AudioSource* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
    if (source && Clip)
        source->PlayOneShot(Clip.asset);
}

const engine::TypeInfo& ExplodeOnDeathAction::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ExplodeOnDeathAction, engine::Component>(
            "ExplodeOnDeathAction", [](auto& t) {
                t.Field("Damage", &ExplodeOnDeathAction::Damage);
                t.Field("Radius", &ExplodeOnDeathAction::Radius);
                t.Field("DamageMultiplier", &ExplodeOnDeathAction::DamageMultiplier);
                t.Field("ParticleSystem", &ExplodeOnDeathAction::ParticleSystem);
                t.Field("Clip", &ExplodeOnDeathAction::Clip);
                t.Method("Explode", &ExplodeOnDeathAction::Explode);
                t.Method("SetupDamage", &ExplodeOnDeathAction::SetupDamage);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
