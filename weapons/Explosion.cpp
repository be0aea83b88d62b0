/*
 * Deals area damage around a point. The longest ExplodeEnemies does the work and the two shorter
 * ones forward to it. It gathers colliders into the caller's buffer, drops those without an enemy
 * or behind cover, then turns the distance to the enemy's surface into damage. No state is kept
 * between blasts apart from a cached layer mask.
 */
#include "weapons/Explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "weapons/EnemyTarget.h"

using QuarnSoftware::Dunmarch::Guns::EnemyTarget;

int Explosion::FalloffDamage(float distance, float radius, float maxDamageRadius, int damage) {
    // The second test also guards the division below, whose divisor would be zero or negative when
    // the full-damage zone reaches the rim.
    if (distance <= maxDamageRadius || radius <= maxDamageRadius)
        return damage;
    // With radius 10, full-damage radius 2 and damage 150, a distance of 6 gives 1 - 4 / 8 = 0.5,
    // so 75 is dealt. At 10 the share is 0 and the floor of 1 applies.
    const double share = 1.0 - (distance - maxDamageRadius) / static_cast<double>(radius - maxDamageRadius);
    const int dealt = static_cast<int>(std::ceil(share * damage));
    return dealt < 2 ? 1 : dealt;
}

bool Explosion::IsBehindCover(engine::World& world, const engine::Vec3& from, const engine::Vec3& to,
                              float distance) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    const engine::Vec3 direction = to - from;
    // Points that coincide give no direction to normalize, and a zero distance leaves no ray to
    // cast. Both count as uncovered.
    if (!physics || glm::length(direction) <= engine::math::kEpsilon || distance <= 0)
        return false;
    static const std::uint32_t geometry = engine::Layers::GetMask({"Default", "GOTerrain"});
    engine::RaycastHit hit;
    // The ray stops at the given distance, so geometry behind the target gives no cover.
    return physics->Raycast(from, engine::math::Normalize(direction), hit, distance, geometry);
}

float Explosion::SurfaceDistance(const engine::Vec3& Position, engine::Collider& collider, EnemyTarget& enemy,
                                 float radius) {
    const float distance = engine::math::Distance(Position, collider.GetTransform().Position());
    // A centre 7 away with enemy radius 1 gives 6, and a blast inside that radius gives 0. The
    // inner max keeps the bounds in order, as std::clamp is undefined when the upper one is below
    // the lower.
    return std::clamp(distance - enemy.GetRadius(), 0.0f, std::max(radius, 0.0f));
}

int Explosion::ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, float ExplosiveForce,
                              int Mask, engine::ObjectPool* BloodPool, const std::string& PlayerId,
                              bool /*CareAboutWorldGeometry*/) {
    engine::World* world = engine::World::CurrentOrNull();
    engine::PhysicsWorld* physics = world ? engine::PhysicsWorld::Of(*world) : nullptr;
    if (!physics)
        return 0;
    // The count returned at the end is this raw one, so it includes colliders that are skipped
    // below.
    const int count =
        physics->OverlapSphereNonAlloc(Position, Radius, HitColliders, static_cast<std::uint32_t>(Mask));
    for (int index = 0; index < count; ++index) {
        engine::Collider* collider = HitColliders[index];
        EnemyTarget* enemy = collider ? collider->GetGameObject().GetComponent<EnemyTarget>() : nullptr;
        if (!enemy)
            continue;
        const engine::Vec3 at = collider->GetTransform().Position();
        const float distance = engine::math::Distance(Position, at);
        // The ray aims at the enemy's target object, but its length is the distance to the
        // collider.
        if (IsBehindCover(*world, Position, enemy->GetTargetObject().GetTransform().Position(), distance))
            continue;
        const float surface = SurfaceDistance(Position, *collider, *enemy, Radius);
        enemy->TakeDamage(FalloffDamage(surface, Radius, MaxDamageRadius, Damage), PlayerId);
        engine::GameObject* blood = BloodPool ? BloodPool->NextFree(at, engine::math::kIdentity) : nullptr;
        // Health is read after the damage, so an enemy this blast killed is not stopped or thrown.
        // The shorter overloads pass a force of 0 and never enter this branch.
        if (blood && ExplosiveForce > 0 && enemy->GetHealth() > 0) {
            enemy->StopNavigation();
            enemy->GetExploded();
        }
    }
    return count;
}

int Explosion::ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, int Mask,
                              engine::ObjectPool* BloodPool, const std::string& PlayerId,
                              bool CareAboutWorldGeometry) {
    return ExplodeEnemies(Position, Radius, MaxDamageRadius, HitColliders, Damage, 0.0f, Mask, BloodPool,
                          PlayerId, CareAboutWorldGeometry);
}

int Explosion::ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, int Mask,
                              engine::ObjectPool* BloodPool, const std::string& PlayerId) {
    return ExplodeEnemies(Position, Radius, MaxDamageRadius, HitColliders, Damage, 0.0f, Mask, BloodPool,
                          PlayerId, true);
}
