/*
 * Gives each gun component its type table and the overrides in which it departs from Gun. The
 * OnCreate and InitializePools overrides run Gun's version first, then move the model or fill the
 * pool handles. SMAW::OnExplode, like Gun's own effect code, later draws from those handles, so
 * the pools have to be set up before the first shot lands. The Gatling gun also replaces Shoot to
 * control its sound, and the last function puts the types into a registry.
 */
#include "weapons/GunVariants.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/BulletSkinModelChanger.h"
#include "weapons/Explosion.h"
#include "weapons/Flamethrower.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/PrefabPool.h"
#include "weapons/SkinApplier.h"

namespace QuarnSoftware::Dunmarch::Guns {

namespace {

// The cast drops the fraction: a FireRate of 2.5 gives 2 and 0.1 gives 0. A gun without a
// Configuration also gives 0.
int TruncatedFireRate(const Gun& gun) {
    return gun.Configuration ? static_cast<int>(gun.Configuration->FireRate) : 0;
}

// These models sit SpawnOffset further along the world axes, after the base move.
void OffsetModelAgain(Gun& gun) {
    gun.GetTransform().SetPosition(gun.GetTransform().Position() + gun.SpawnOffset);
}

}  // namespace

// The function-local static builds each table once, on the first call. #T makes the class name the
// type's name. A comma in FIELDS has to sit inside parentheses, because braces do not stop the
// preprocessor from splitting the argument there.
#define DUNMARCH_GUN_TYPE(T, FIELDS)                                                            \
    const engine::TypeInfo& T::StaticType() {                                                   \
        static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<T, Gun>(#T, FIELDS); \
        return type;                                                                            \
    }

DUNMARCH_GUN_TYPE(AK74u, [](auto&) {})
DUNMARCH_GUN_TYPE(Deagle, [](auto&) {})
DUNMARCH_GUN_TYPE(GatlingGun, [](auto& t) { t.Field("PlaySound", &GatlingGun::PlaySound); })
DUNMARCH_GUN_TYPE(Glock, [](auto&) {})
DUNMARCH_GUN_TYPE(M4A1, [](auto&) {})
DUNMARCH_GUN_TYPE(SMAW, [](auto&) {})
DUNMARCH_GUN_TYPE(Shotgun, [](auto&) {})

#undef DUNMARCH_GUN_TYPE

void AK74u::InitializePools() {
    Gun::InitializePools();
    SplinterPool =
        GetOrCreatePrefabPool(GetWorld(), SplinterParticleSystem, TruncatedFireRate(*this), "SplinterPool");
}

void GatlingGun::OnCreate() {
    Gun::OnCreate();
    OffsetModelAgain(*this);
}

void GatlingGun::InitializePools() {
    Gun::InitializePools();
    // Without a Configuration the rate counts as 1, which gives one effect.
    const float rate = Configuration ? Configuration->FireRate : 1.0f;
    // A rate of 0.08 gives 1 / 0.08 = 12.5, so 13 effects; a rate of 2 gives 0.5, so 1. Zero and
    // negative rates skip the division and also give 1.
    const int size = rate > 0 ? static_cast<int>(std::ceil(1.0f / rate)) : 1;
    ExplosionPool = GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, size, "Explosion System");
}

void GatlingGun::Shoot() {
    if (!CanShoot())
        return;
    SetAnimatorShooting();
    LastFireTime = GetWorld().Time().Now();
    // PlaySound flips on each shot that passes CanShoot. From false, the first shot sets it to
    // true and is heard, the second sets it back to false and is silent. A refused pull leaves it
    // alone, so the alternation follows bullets and not pulls.
    const bool wasPlaying = PlaySound;
    PlaySound = !PlaySound;
    if (!wasPlaying)
        PlayShotSound();
    SpawnBullet();
}

void Glock::OnCreate() {
    Gun::OnCreate();
    OffsetModelAgain(*this);
}

void Glock::InitializePools() {
    Gun::InitializePools();
    const int size = TruncatedFireRate(*this);
    ExplosionPool = GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, size, "Explosion System");
    SplinterPool = GetOrCreatePrefabPool(GetWorld(), SplinterParticleSystem, size, "Splinter Pool");
}

void M4A1::InitializePools() {
    Gun::InitializePools();
    SplinterPool =
        GetOrCreatePrefabPool(GetWorld(), SplinterParticleSystem, TruncatedFireRate(*this), "Splinter Pool");
}

void SMAW::InitializePools() {
    Gun::InitializePools();
    ExplosionPool = GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, 3, "SMAW Explosion System");
}

// The effect object is taken first and everything else hangs on it: with no pool, no object from
// it or no Configuration, the rocket deals no damage either.
void SMAW::OnExplode(const engine::Vec3& Position, int Damage) {
    engine::ObjectPool* pool = ExplosionPool.Get();
    engine::GameObject* effect = pool ? pool->NextFree(Position, engine::math::kIdentity) : nullptr;
    if (!effect || !Configuration)
        return;
    ExplosionGameObject = effect;
    // Rounded down: a multiplier of 1.5 on 25 damage is 37.5 and deals 37.
    const int blast = static_cast<int>(std::floor(Configuration->ExplosionDamageMultiplier * Damage));
    Explosion::ExplodeEnemies(Position, Configuration->ExplosionRadius, MaxExplosionDamageRadius,
                              HitColliders, blast, EnemiesLayer, ExplosionBloodPool.Get(), FiringPlayerId());
    if (engine::ParticleSystem* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) {
        // The scale is half the blast radius on every axis, so a radius of 6 scales the particles
        // by 3. It is set on each explosion because the pooled object may still carry an earlier
        // scale.
        particles->GetTransform().SetLocalScale(engine::Vec3(Configuration->ExplosionRadius * 0.5f));
        particles->Play();
        ParticleSystemInstance = particles;
    }
    // Sound is optional; an effect without an audio source still deals damage and shows particles.
    if (engine::AudioSource* audio = effect->GetComponent<engine::AudioSource>())
        audio->Play();
}

void Shotgun::OnCreate() {
    Gun::OnCreate();
    OffsetModelAgain(*this);
}

void Shotgun::InitializePools() {
    Gun::InitializePools();
    ExplosionPool = GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, 30, "Explosion System");
}

void RegisterGunVariantTypes(engine::TypeRegistry& registry) {
    registry.Add<AK74u>();
    registry.Add<Deagle>();
    registry.Add<GatlingGun>();
    registry.Add<Glock>();
    registry.Add<M4A1>();
    registry.Add<SMAW>();
    registry.Add<Shotgun>();
    registry.Add<Flamethrower>();
    registry.Add<FlamethrowerBullet>();
    registry.Add<GrenadeLauncher>();
    registry.Add<SkinApplier>();
    registry.Add<BulletSkinModelChanger>();
}

}  // namespace QuarnSoftware::Dunmarch::Guns
