#pragma once
// A pooled prop (a barrel) that bullets wear down and that explodes, damaging nearby enemies.
// Explodables do not set each other off.

#include <array>
#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {

class ExplodableObject : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(ExplodableObject)
public:
    static constexpr const char* BLOOD_POOL_NAME = "Explosion Blood Pool";
    static constexpr int EXPLOSION_POOL_SIZE = 5;
    static constexpr int BLOOD_POOL_SIZE = 15;

    int Health = 20;
    int Damage = 150;
    float Radius = 10;
    float MaxDamageRadius = 2;
    // Template path of the explosion effect.
    std::string ExplosionPrefab;
    engine::Handle<engine::ObjectPool> Pool;
    engine::Handle<engine::GameObject> ExplosionObject;
    engine::Handle<engine::ObjectPool> BloodPool;
    // Template path of the effect put on enemies; empty for none.
    std::string EnemyParticleSystemPrefab;
    std::array<engine::Collider*, 50> Hits{};
    int HitLayer = 0;
    int MaxHealth = 0;

    void Explode(const std::string& PlayerId);
    // Health -= Damage; explodes at 0 or less.
    void TakeDamage(int Damage, const std::string& PlayerId);

protected:
    void OnCreate() override;
    void OnEnabled() override;
};

// Marks the explodables that bullets set off.
class ExplodeObjectOnBulletHit : public ExplodableObject {
    DUNMARCH_COMPONENT(ExplodeObjectOnBulletHit)
};

}  // namespace QuarnSoftware::Dunmarch::Guns
