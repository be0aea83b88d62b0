#pragma once
// Area damage shared by rockets, grenades and explodable objects. World geometry (the layers
// "Default" and "GOTerrain") between the blast and an enemy always gives cover.

#include <span>
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {
class Collider;
class ObjectPool;
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {
class EnemyTarget;
}

class Explosion {
public:
    // Damages every enemy among the colliders of the mask within Radius of Position: full damage
    // within MaxDamageRadius of the enemy's surface, falling off to 1 at the rim. With a blood pool an
    // effect is put at each enemy hit. Answers how many colliders the overlap found. Runs in the
    // current world; without physics it finds nothing.
    static int ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, float ExplosiveForce,
                              int Mask, engine::ObjectPool* BloodPool, const std::string& PlayerId,
                              bool CareAboutWorldGeometry);
    static int ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, int Mask,
                              engine::ObjectPool* BloodPool, const std::string& PlayerId,
                              bool CareAboutWorldGeometry);
    static int ExplodeEnemies(const engine::Vec3& Position, float Radius, float MaxDamageRadius,
                              std::span<engine::Collider*> HitColliders, int Damage, int Mask,
                              engine::ObjectPool* BloodPool, const std::string& PlayerId);

    // Damage at a distance from the enemy's surface (already clamped to 0..radius): the full damage
    // within maxDamageRadius, else ceiling((1 - (d - max) / (radius - max)) x damage), at least 1.
    static int FalloffDamage(float distance, float radius, float maxDamageRadius, int damage);
    // Whether world geometry lies between the blast and the target, within the distance.
    static bool IsBehindCover(engine::World& world, const engine::Vec3& from, const engine::Vec3& to,
                              float distance);
    // Distance from the blast to the collider minus the enemy's radius, clamped to 0..radius.
    static float SurfaceDistance(const engine::Vec3& Position, engine::Collider& collider,
                                 QuarnSoftware::Dunmarch::Guns::EnemyTarget& enemy, float radius);
};
