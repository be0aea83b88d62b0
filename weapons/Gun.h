#pragma once
// Base of every gun model. Owns the gun's private, modified configuration (copied when created),
// decides when a trigger pull may fire, fires single shots, volleys or bursts, rolls headshots and
// damage per bullet, and answers the explosion and splinter callbacks its bullets raise.
//
// Order: created (copy of the configuration, model offset) -> started (pools) -> Shoot from the
// player's action at every physics step while firing is asked for.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "weapons/GunScriptableObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Guns {

class Bullet;
class EnemyTarget;

class Gun : public engine::Component {
    DUNMARCH_COMPONENT(Gun)
public:
    static constexpr const char* BULLET_POOL_NAME = "Bullet Pool";
    static constexpr const char* EXPLOSION_BLOOD_POOL_NAME = "Explosion Blood Pool";
    static constexpr int BULLET_POOL_SIZE = 40;
    static constexpr int EXPLOSION_BLOOD_POOL_SIZE = 15;

    engine::Handle<Dunmarch::Player> FiringPlayer;
    // Template path of the bullet.
    std::string BulletPrefab;
    // The designer's configuration; the field "Configuration" of scenes and templates.
    engine::AssetRef<GunScriptableObject> BaseConfiguration;
    // The private, modified copy, made when created (from BaseConfiguration, or from a copy set
    // here before creation). Empty when the gun has no configuration; it then never fires.
    std::shared_ptr<GunScriptableObject> Configuration;
    engine::Handle<engine::ObjectPool> BulletPool;
    // Game time of the last trigger pull that fired.
    float LastFireTime = 0;
    bool UseDamageFalloff = false;
    engine::Vec3 SpawnOffset{0};
    engine::Handle<engine::ParticleSystem> ShootingSystem;
    // Template paths of the effects.
    std::string ExplosionParticleSystem;
    std::string SplinterParticleSystem;
    engine::Handle<engine::ObjectPool> ExplosionPool;
    engine::Handle<engine::ObjectPool> SplinterPool;
    engine::Handle<engine::ObjectPool> ExplosionBloodPool;
    // Effects put on enemies hit by explosions (a burn or frost effect); empty for none.
    std::string EnemyParticleSystemPrefab;
    float MaxExplosionDamageRadius = 0.25f;
    engine::Handle<engine::AudioSource> AudioSource;
    engine::AssetRef<engine::AudioClip> ShootingClip;
    std::string StopParticleSystemMethodName = "StopParticleSystem";
    engine::Handle<engine::Animator> GunAnimator;
    engine::Handle<engine::ParticleSystem> ParticleSystemInstance;
    engine::Handle<engine::GameObject> ExplosionGameObject;
    engine::Handle<engine::GameObject> SplinterGameObject;
    std::array<engine::Collider*, 100> HitColliders{};
    int EnemiesLayer = 0;

    // One trigger pull; nothing when the gun cannot fire yet.
    virtual void Shoot();
    // The launched bullet, or nullptr (no pool, no free bullet, no configuration).
    Bullet* SpawnBullet();
    virtual void OnExplode(const engine::Vec3& Position, int Damage);
    virtual void OnSplinter(const engine::Vec3& Position, int Damage, EnemyTarget& EnemyHit);

    // Strictly later than LastFireTime + FireRate (half the rate under rapid fire).
    bool CanShoot() const;
    void StopParticleSystem();
    // Uniform in [-ForwardOffsets, +ForwardOffsets] per axis, both ends included.
    engine::Vec3 GenerateForwardOffset() const;
    bool IsHeadshotBullet() const;
    // Plays an effect's particle system (when it does not start by itself) and its audio.
    static void PlayEffect(engine::GameObject& effect);

protected:
    Gun() = default;
    void OnCreate() override;
    void OnStart() override;

    virtual void InitializePools();
    virtual void SetAnimatorShooting();
    engine::Routine BurstFire();

    bool IsRapidFiring() const;
    bool IsPerfectAiming() const;
    bool IsDoubleDamage() const;
    const std::string& FiringPlayerId() const;
    void PlayShotSound();

private:
    void CopyConfiguration();
    int RollDamage(bool headshot) const;
    void BindCallbacks(Bullet& bullet);
    void DamageInExplosion(engine::Collider& collider, EnemyTarget& enemy, const engine::Vec3& Position,
                           int Damage);
    void ApplyExplosionEffects(engine::Collider& collider, EnemyTarget& enemy);
    void AttachBurnEffect(engine::Collider& collider, EnemyTarget& enemy);
};

}  // namespace QuarnSoftware::Dunmarch::Guns
