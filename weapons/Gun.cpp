/*
 * Turns a trigger pull into pooled bullets. OnCreate makes the gun's own Configuration and OnStart
 * the pools. After that Shoot checks the cooldown, starts the muzzle effects and fires either one
 * volley or a timed burst. Both end in SpawnBullet, which takes a bullet from the pool, aims it,
 * rolls its damage and releases it. The player's power-ups are asked anew on each use, so they act
 * at once.
 */
#include "weapons/Gun.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/Bullet.h"
#include "weapons/EnemyTarget.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& Gun::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Gun, engine::Component>("Gun", [](auto& t) {
            // The data name "Configuration" is bound to BaseConfiguration. Loaded data therefore
            // fills the template, while the member Configuration is made from it in
            // CopyConfiguration.
            t.Field("FiringPlayer", &Gun::FiringPlayer)
                .Field("BulletPrefab", &Gun::BulletPrefab)
                .Field("Configuration", &Gun::BaseConfiguration)
                .Field("UseDamageFalloff", &Gun::UseDamageFalloff)
                .Field("SpawnOffset", &Gun::SpawnOffset)
                .Field("ShootingSystem", &Gun::ShootingSystem)
                .Field("ExplosionParticleSystem", &Gun::ExplosionParticleSystem)
                .Field("SplinterParticleSystem", &Gun::SplinterParticleSystem)
                .Field("EnemyParticleSystemPrefab", &Gun::EnemyParticleSystemPrefab)
                .Field("MaxExplosionDamageRadius", &Gun::MaxExplosionDamageRadius)
                .Field("AudioSource", &Gun::AudioSource)
                .Field("ShootingClip", &Gun::ShootingClip)
                .Field("StopParticleSystemMethodName", &Gun::StopParticleSystemMethodName);
        });
    return type;
}

void Gun::OnCreate() {
    GunAnimator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    EnemiesLayer = static_cast<int>(engine::Layers::GetMask({"Enemies"}));
    // The offset is added once to the placed position. Bullets start from the resulting position
    // as well.
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + SpawnOffset);
    CopyConfiguration();
}

void Gun::CopyConfiguration() {
    // A template from the data goes first, and a Configuration already set by code is the
    // fallback. With neither, Configuration stays null and CanShoot refuses each shot.
    const GunScriptableObject* base = BaseConfiguration ? BaseConfiguration.get() : Configuration.get();
    if (!base) {
        engine::Log::Error("Gun " + Name() + " has no configuration and will not fire");
        return;
    }
    // The gun works on its own instance, so changes such as the flamethrower's Fireball option are
    // written there and not to the template.
    Configuration = GunScriptableObject::CreateInstanceFromBase(*base, true);
}

void Gun::OnStart() {
    InitializePools();
}

// Overrides call this first and then add pools of their own. It reads the prefab paths, so they
// must be final by now.
void Gun::InitializePools() {
    BulletPool = GetOrCreatePrefabPool(GetWorld(), BulletPrefab, BULLET_POOL_SIZE, BULLET_POOL_NAME);
    if (!EnemyParticleSystemPrefab.empty()) {
        ExplosionBloodPool = GetOrCreatePrefabPool(GetWorld(), EnemyParticleSystemPrefab,
                                                   EXPLOSION_BLOOD_POOL_SIZE, EXPLOSION_BLOOD_POOL_NAME);
    }
}

// This and the next two queries treat a missing player or power-up manager as the power-up being
// off.
bool Gun::IsRapidFiring() const {
    const Player* player = FiringPlayer.Get();
    return player && player->PowerupManager && player->PowerupManager->IsRapidFiring();
}

bool Gun::IsPerfectAiming() const {
    const Player* player = FiringPlayer.Get();
    return player && player->PowerupManager && player->PowerupManager->IsPerfectAiming();
}

bool Gun::IsDoubleDamage() const {
    const Player* player = FiringPlayer.Get();
    return player && player->PowerupManager && player->PowerupManager->IsDoubleDamage();
}

const std::string& Gun::FiringPlayerId() const {
    // The result is a reference, so the case without a player needs a string that outlives the
    // call.
    static const std::string none;
    const Player* player = FiringPlayer.Get();
    return player ? player->Id : none;
}

bool Gun::CanShoot() const {
    if (!Configuration)
        return false;
    // FireRate is the time between shots, not shots per second. A rate of 0.4 allows a shot after
    // more than 0.4 seconds, or 0.2 with rapid fire.
    const float rate = IsRapidFiring() ? Configuration->FireRate * 0.5f : Configuration->FireRate;
    return GetWorld().Time().Now() > LastFireTime + rate;
}

void Gun::Shoot() {
    if (!CanShoot())
        return;
    SetAnimatorShooting();
    // Set before the burst branch, so the cooldown runs from the start of a burst and not from its
    // last shot.
    LastFireTime = GetWorld().Time().Now();
    if (Configuration->UseBurstFire) {
        StartRoutine(BurstFire());
        return;
    }
    PlayShotSound();
    // One volley may hold several bullets but plays a single sound.
    for (int i = 0; i < Configuration->NumberOfBullets; ++i)
        SpawnBullet();
}

engine::Routine Gun::BurstFire() {
    const int shots = Configuration->BurstFireShots;
    // The shots share a fixed part of FireRate. With a rate of 0.6 and 3 shots the divisor is 18
    // and the gap about 0.033 seconds, so the burst takes 0.1, a sixth of the rate. Rapid fire
    // halves the gap just as CanShoot halves the cooldown.
    const float divisor = static_cast<float>(shots * (IsRapidFiring() ? 12 : 6));
    // With no shots the divisor is 0. This avoids the division, and the loop does not run.
    const float interval = divisor > 0 ? Configuration->FireRate / divisor : 0.0f;
    for (int shot = 0; shot < shots; ++shot) {
        PlayShotSound();
        SpawnBullet();
        co_await engine::wait::Seconds{interval};
    }
}

void Gun::PlayShotSound() {
    if (engine::AudioSource* source = AudioSource.Get())
        source->PlayOneShot(ShootingClip);
}

void Gun::SetAnimatorShooting() {
    // The stop planned by the previous shot is cancelled first. Otherwise a shot within 0.1
    // seconds of it would have its muzzle effect cut short.
    CancelInvoke(StopParticleSystemMethodName);
    if (engine::Animator* animator = GunAnimator.Get()) {
        // Clears a trigger the animator has not yet used, so quick shots do not leave an old one
        // behind.
        animator->ResetTrigger("Shooting");
        animator->SetTrigger("Shooting");
    }
    if (engine::ParticleSystem* muzzle = ShootingSystem.Get())
        muzzle->Play();
    Invoke(StopParticleSystemMethodName, 0.1f, [this] { StopParticleSystem(); });
}

void Gun::StopParticleSystem() {
    if (engine::ParticleSystem* muzzle = ShootingSystem.Get())
        muzzle->Stop();
}

engine::Vec3 Gun::GenerateForwardOffset() const {
    engine::Random& random = engine::Random::Shared();
    const engine::Vec3 range = Configuration ? Configuration->ForwardOffsets : engine::Vec3(0);
    // Each axis is drawn separately and evenly to both sides, so a range of 0.1 gives -0.1 to 0.1
    // and a range of 0 gives no spread.
    return {random.Range(-range.x, range.x), random.Range(-range.y, range.y),
            random.Range(-range.z, range.z)};
}

bool Gun::IsHeadshotBullet() const {
    // Perfect aiming makes every bullet a headshot, whatever the configured chance.
    if (IsPerfectAiming())
        return true;
    // A chance of 0 never hits, even on a draw of exactly 0.
    const float chance = Configuration ? Configuration->HeadshotChance : 0.0f;
    return chance > 0 && engine::Random::Shared().Value() <= chance;
}

// Needs a Configuration, which SpawnBullet has checked before calling.
int Gun::RollDamage(bool headshot) const {
    const GunScriptableObject& gun = *Configuration;
    const float multiplier = gun.HeadshotDamageMultiplier;
    if (gun.UseVariableDamage) {
        if (headshot) {
            // The factor scales both bounds before the roll, each rounded up: 5 and 10 with a
            // factor of 1.5 become 8 and 15.
            return engine::Random::Shared().Range(
                static_cast<int>(std::ceil(multiplier * gun.DamageFloor)),
                static_cast<int>(std::ceil(multiplier * gun.DamageCeiling)));
        }
        return engine::Random::Shared().Range(gun.DamageFloor, gun.DamageCeiling);
    }
    // Fixed damage rounds up in the same way, so 15 with a factor of 1.5 gives 23.
    return headshot ? static_cast<int>(std::ceil(multiplier * gun.Damage)) : gun.Damage;
}

Bullet* Gun::SpawnBullet() {
    engine::ObjectPool* pool = BulletPool.Get();
    // Returns null when there is no pool, configuration, free object or Bullet component. Shoot
    // has already started the cooldown by then.
    if (!pool || !Configuration)
        return nullptr;
    engine::GameObject* object = pool->NextFree(GetTransform().Position(), engine::math::kIdentity);
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (!bullet)
        return nullptr;
    bullet->ParentConfiguration = Configuration;
    bullet->ShootingPlayer = FiringPlayer;
    // The aim follows the body, not the gun model; the spread is added in world axes.
    const Player* player = FiringPlayer.Get();
    const engine::GameObject* body = player ? player->PlayerObject.Get() : nullptr;
    const engine::Vec3 forward = body ? body->GetTransform().Forward() : GetTransform().Forward();
    // The offset bends the direction and does not move the start point. A forward of (0, 0, 1)
    // with an offset of (0.1, 0, 0) aims slightly along x.
    object->GetTransform().SetRotation(engine::math::LookRotation(forward + GenerateForwardOffset()));
    if (Configuration->BulletScale != engine::Vec3(1))
        object->GetTransform().SetLocalScale(Configuration->BulletScale);
    BindCallbacks(*bullet);
    const bool headshot = IsHeadshotBullet();
    bullet->Damage = RollDamage(headshot);
    bullet->IsHeadshot = headshot;
    // Spawn comes last, once owner, direction, callbacks and damage are all set on the bullet.
    bullet->Spawn();
    return bullet;
}

void Gun::BindCallbacks(Bullet& bullet) {
    // The callbacks hold a handle in place of a raw pointer. A bullet can still be in flight when
    // the gun is gone, and the check inside then makes the call do nothing.
    const engine::Handle<Gun> self(this);
    // Callbacks are bound when the feature is on and the bullet has none yet, so a reused bullet
    // keeps the one it carries.
    if (Configuration->ExplodeBulletsOnContact && !bullet.OnExplode) {
        bullet.OnExplode = [self](const engine::Vec3& position, int damage) {
            if (Gun* gun = self.Get())
                gun->OnExplode(position, damage);
        };
    }
    if (Configuration->UseSplinterShot && !bullet.OnSplinter) {
        bullet.OnSplinter = [self](const engine::Vec3& position, int damage, EnemyTarget& enemy) {
            if (Gun* gun = self.Get())
                gun->OnSplinter(position, damage, enemy);
        };
    }
}

void Gun::PlayEffect(engine::GameObject& effect) {
    if (engine::ParticleSystem* particles = effect.GetComponent<engine::ParticleSystem>()) {
        // A particle system already running is left alone, while the sound below is played on each
        // call. An effect may lack either component.
        if (!particles->IsPlaying())
            particles->Play();
    }
    if (engine::AudioSource* audio = effect.GetComponent<engine::AudioSource>())
        audio->Play();
}

}  // namespace QuarnSoftware::Dunmarch::Guns
