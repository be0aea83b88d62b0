/*
 * Wears a pooled prop down by damage and turns its last hit into an area blast. OnCreate records
 * the starting health and gets the effect pools, and OnEnabled readies the prop for each use.
 * TakeDamage leads to Explode, which hands the blast to Explosion, shows an effect and switches
 * the object off.
 */
#include "weapons/ExplodableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "weapons/Explosion.h"
#include "weapons/Gun.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& ExplodableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ExplodableObject, ObjectPools::AutoReaddToPoolOnDisable>(
            "ExplodableObject", [](auto& t) {
                t.Field("Health", &ExplodableObject::Health)
                    .Field("Damage", &ExplodableObject::Damage)
                    .Field("Radius", &ExplodableObject::Radius)
                    .Field("MaxDamageRadius", &ExplodableObject::MaxDamageRadius)
                    .Field("ExplosionPrefab", &ExplodableObject::ExplosionPrefab)
                    .Field("EnemyParticleSystemPrefab", &ExplodableObject::EnemyParticleSystemPrefab);
            });
    return type;
}

const engine::TypeInfo& ExplodeObjectOnBulletHit::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ExplodeObjectOnBulletHit, ExplodableObject>("ExplodeObjectOnBulletHit",
                                                                                  [](auto&) {});
    return type;
}

void ExplodableObject::OnCreate() {
    // TakeDamage lowers Health itself, so the configured value is kept here for OnEnabled to
    // restore. This must happen before the first hit.
    MaxHealth = Health;
    HitLayer = static_cast<int>(engine::Layers::GetMask({"Enemies"}));
    Pool = GetOrCreatePrefabPool(GetWorld(), ExplosionPrefab, EXPLOSION_POOL_SIZE);
    // Without an effect path BloodPool stays empty, and ExplodeEnemies takes the null pool as no
    // effect.
    if (!EnemyParticleSystemPrefab.empty())
        BloodPool =
            GetOrCreatePrefabPool(GetWorld(), EnemyParticleSystemPrefab, BLOOD_POOL_SIZE, BLOOD_POOL_NAME);
}

void ExplodableObject::OnEnabled() {
    Health = MaxHealth;
    Hits.fill(nullptr);
}

void ExplodableObject::TakeDamage(int Damage, const std::string& PlayerId) {
    // With Health 20, hits of 12 and 8 leave 8 and then 0, and the second one explodes.
    Health -= Damage;
    if (Health <= 0)
        Explode(PlayerId);
}

void ExplodableObject::Explode(const std::string& PlayerId) {
    const engine::Vec3 at = GetTransform().Position();
    Explosion::ExplodeEnemies(at, Radius, MaxDamageRadius, Hits, Damage, HitLayer, BloodPool.Get(), PlayerId);
    // The damage is already dealt here, so a missing pool or effect costs just the visuals and
    // sound.
    if (engine::ObjectPool* pool = Pool.Get()) {
        if (engine::GameObject* effect = pool->NextFree(at, engine::math::kIdentity)) {
            ExplosionObject = effect;
            Gun::PlayEffect(*effect);
        }
    }
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
