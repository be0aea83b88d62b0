// The explosion where a bullet stops and the splinters an enemy hit throws.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/EnemyTarget.h"
#include "weapons/Explosion.h"
#include "weapons/Gun.h"

namespace QuarnSoftware::Dunmarch::Guns {

namespace {

// Serves both as the radius of the overlap query and as the distance given to the cover test.
constexpr float kSplinterRadius = 2;
constexpr double kSplinterDivisor = 2.75;

// Where an effect sits on an enemy: a quarter up its capsule, or its sphere's radius up.
engine::Vec3 EffectMountPoint(const engine::GameObject& enemy, float sphereFactor) {
    if (const auto* capsule = enemy.GetComponent<engine::CapsuleCollider>())
        return {0, 0.25f * capsule->Height, 0};
    if (const auto* sphere = enemy.GetComponent<engine::SphereCollider>())
        return {0, sphereFactor * sphere->Radius, 0};
    // With neither collider the effect sits at the enemy's own origin.
    return engine::Vec3(0);
}

}  // namespace

// Takes an effect from ExplosionPool, damages the enemies in range, then plays the effect. Without
// an effect object or a Configuration it returns before the overlap query, so nobody is hurt.
void Gun::OnExplode(const engine::Vec3& Position, int Damage) {
    engine::ObjectPool* pool = ExplosionPool.Get();
    engine::GameObject* effect = pool ? pool->NextFree(Position, engine::math::kIdentity) : nullptr;
    if (!effect || !Configuration)
        return;
    ExplosionGameObject = effect;
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld())) {
        // HitColliders is a buffer shared with OnSplinter and is not cleared here. Only the first
        // count entries belong to this query, so the loop must not run past them.
        const int count = physics->OverlapSphereNonAlloc(
            Position, Configuration->ExplosionRadius, HitColliders, static_cast<std::uint32_t>(EnemiesLayer));
        for (int index = 0; index < count; ++index) {
            engine::Collider* collider = HitColliders[index];
            EnemyTarget* enemy = collider ? collider->GetGameObject().GetComponent<EnemyTarget>() : nullptr;
            if (enemy)
                DamageInExplosion(*collider, *enemy, Position, Damage);
        }
    }
    ParticleSystemInstance = effect->GetComponent<engine::ParticleSystem>();
    PlayEffect(*effect);
}

// Handles one collider found by OnExplode, which has already checked that Configuration is set;
// this method and ApplyExplosionEffects dereference it unchecked.
void Gun::DamageInExplosion(engine::Collider& collider, EnemyTarget& enemy, const engine::Vec3& Position,
                            int Damage) {
    const float radius = Configuration->ExplosionRadius;
    const float distance = engine::math::Distance(Position, collider.GetTransform().Position());
    // Cover stops everything for this enemy, the burn and slow effects as well as the damage.
    if (Explosion::IsBehindCover(GetWorld(), Position, enemy.GetTargetObject().GetTransform().Position(),
                                 distance))
        return;
    // The damage falls off with the distance to the enemy's surface, not with the distance to its
    // position used for the cover test above.
    const float surface = Explosion::SurfaceDistance(Position, collider, enemy, radius);
    enemy.TakeDamage(Explosion::FalloffDamage(surface, radius, MaxExplosionDamageRadius, Damage),
                     FiringPlayerId());
    ApplyExplosionEffects(collider, enemy);
}

void Gun::ApplyExplosionEffects(engine::Collider& collider, EnemyTarget& enemy) {
    const GunScriptableObject& gun = *Configuration;
    // Either flag is enough to enter the burn part; the slow part below needs SlowAmmo.
    if (gun.BurnEnemies || gun.SlowAmmo) {
        // A burn effect already under the enemy is reused, so repeated explosions do not stack
        // effect objects on it. Only an enemy without one gets a new effect from the pool.
        if (BurnEffect* burning = enemy.GetTargetObject().GetComponentInChildren<BurnEffect>(true)) {
            BurnTarget* target = enemy.GetBurnTarget();
            burning->SetBurnTarget(target);
            if (target) {
                // Double damage applies to each tick: 4 per tick becomes 8, while duration and
                // tick rate stay the same.
                const int perTick = IsDoubleDamage() ? gun.BurnDamagePerTick * 2 : gun.BurnDamagePerTick;
                target->GetBurned(gun.BurnDuration, perTick, gun.BurnTicksPerSecond, FiringPlayerId());
            }
        } else {
            AttachBurnEffect(collider, enemy);
        }
    }
    if (gun.SlowAmmo) {
        if (SlowTarget* slow = enemy.GetSlowTarget())
            slow->GetSlowed(gun.SlowAmount, true);
    }
}

// Takes a burn effect from ExplosionBloodPool and hangs it on the enemy. If there is no pool, no
// object or no BurnEffect on that object, the enemy simply does not burn.
void Gun::AttachBurnEffect(engine::Collider& collider, EnemyTarget& enemy) {
    engine::ObjectPool* pool = ExplosionBloodPool.Get();
    engine::GameObject* effect =
        pool ? pool->NextFree(collider.GetTransform().Position(), engine::math::kIdentity) : nullptr;
    BurnEffect* burn = effect ? effect->GetComponent<BurnEffect>() : nullptr;
    if (!burn)
        return;
    // The gun's settings and the target have to be in place before StartDealingDamage at the end.
    burn->SetupFromGun(*Configuration, FiringPlayerId(), IsDoubleDamage());
    burn->SetBurnTarget(enemy.GetBurnTarget());
    engine::GameObject& target = enemy.GetTargetObject();
    // Parenting comes before the local position and rotation, which are relative to the parent.
    // The effect then moves with the enemy; on a capsule of height 2 it sits 0.5 above the origin.
    effect->GetTransform().SetParent(&target.GetTransform(), false);
    effect->GetTransform().SetLocalPosition(EffectMountPoint(target, 1.0f));
    effect->GetTransform().SetLocalRotation(engine::math::kIdentity);
    burn->StartDealingDamage();
}

// Passes part of a bullet's damage on to other enemies near the hit point. It needs an effect
// object, a physics world and a Configuration, and does nothing if one of them is absent.
void Gun::OnSplinter(const engine::Vec3& Position, int Damage, EnemyTarget& EnemyHit) {
    engine::ObjectPool* pool = SplinterPool.Get();
    // Turns the effect along the line from the gun to the hit point, so it faces away from the
    // gun.
    const engine::Quat facing = engine::math::LookRotation(Position - GetTransform().Position());
    engine::GameObject* effect = pool ? pool->NextFree(Position, facing) : nullptr;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!effect || !physics || !Configuration)
        return;
    SplinterGameObject = effect;
    // Clears what an earlier explosion or splinter query left in the shared buffer.
    HitColliders.fill(nullptr);
    const int count = physics->OverlapSphereNonAlloc(Position, kSplinterRadius, HitColliders,
                                                     static_cast<std::uint32_t>(EnemiesLayer));
    // Rounded up, so positive damage never drops to zero: 11 / 2.75 gives 4, 12 gives 4.36 and so
    // 5, and 1 gives 1.
    const int damage = static_cast<int>(std::ceil(Damage / kSplinterDivisor));
    std::vector<EnemyTarget*> splintered;
    for (int index = 0; index < count; ++index) {
        // The limit counts enemies actually damaged; skipped ones do not use it up. With
        // SplinterTargets at 0 nobody is splintered.
        if (static_cast<int>(splintered.size()) >= Configuration->SplinterTargets)
            break;
        EnemyTarget* enemy =
            HitColliders[index] ? HitColliders[index]->GetGameObject().GetComponent<EnemyTarget>() : nullptr;
        // Leaves out the enemy the bullet hit directly, and an enemy already splintered, whose
        // collider may turn up more than once in the results.
        if (!enemy || enemy == &EnemyHit ||
            std::find(splintered.begin(), splintered.end(), enemy) != splintered.end())
            continue;
        const engine::Vec3 to = enemy->GetTargetObject().GetTransform().Position();
        if (Explosion::IsBehindCover(GetWorld(), Position, to, kSplinterRadius))
            continue;
        enemy->TakeDamage(damage, FiringPlayerId());
        splintered.push_back(enemy);
    }
}

}  // namespace QuarnSoftware::Dunmarch::Guns
