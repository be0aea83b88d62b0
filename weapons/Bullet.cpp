/*
 * Flies a pooled bullet from launch to its return to the pool. Spawn resets the state of the
 * previous flight, sets the velocity and schedules the end of the flight; each physics step then
 * runs CheckHits, which finds one collider, computes the damage and passes it to an enemy or an
 * explodable object. A piercing bullet flies on after such a hit, while other contacts may explode
 * and then end the flight through DestroyMe. The gun must set ParentConfiguration and Damage
 * before it calls Spawn.
 */
#include "weapons/Bullet.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/EnemyTarget.h"
#include "weapons/ExplodableObject.h"
#include "weapons/GunScriptableObject.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

namespace {

const std::string& PlayerIdOf(const engine::Handle<Player>& player) {
    // The result is a reference, so the fallback needs static storage; a local string would be
    // gone when the caller reads it.
    static const std::string none;
    return player ? player->Id : none;
}

// The headshot label faces the shooter's camera through its LookAtTarget, found by its field table so
// that this folder needs no header of it.
void AimAtCamera(engine::GameObject& label, engine::GameObject& camera) {
    for (const auto& component : label.Components()) {
        if (component->Type().Name() != "LookAtTarget")
            continue;
        engine::FieldRef target = component->Type().Find(component->FieldObject(), "Target");
        // A missing field or one of another type yields no handle, and the label then keeps its
        // orientation target.
        if (auto* handle = target.As<engine::Handle<engine::GameObject>>())
            *handle = &camera;
    }
}

}  // namespace

const engine::TypeInfo& Bullet::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Bullet, ObjectPools::AutoReaddToPoolOnDisable>("Bullet", [](auto& t) {
            t.Field("TakeDamageParticleSystem", &Bullet::TakeDamageParticleSystem)
                .Field("HalfOffsetCollision", &Bullet::HalfOffsetCollision)
                .Field("BurnDuration", &Bullet::BurnDuration)
                .Field("BurnDamagePerSecond", &Bullet::BurnDamagePerSecond)
                .Field("BurnTicksPersecond", &Bullet::BurnTicksPersecond)
                .Field("HeadshotTextPrefab", &Bullet::HeadshotTextPrefab)
                .Field("DestroyMeMethodName", &Bullet::DestroyMeMethodName);
        });
    return type;
}

void Bullet::OnCreate() {
    Rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    BloodPool = GetOrCreatePrefabPool(GetWorld(), TakeDamageParticleSystem, BLOOD_POOL_SIZE);
    HeadshotPool = GetOrCreatePrefabPool(GetWorld(), HeadshotTextPrefab, HEADSHOT_POOL_SIZE);
    // The mask is stored as a signed int and cast back to unsigned for the overlap query in
    // FirstHit.
    Layer = static_cast<int>(engine::Layers::GetMask({"Default", "Enemies", "Floor", "GOTerrain"}));
}

float Bullet::Now() const {
    return GetWorld().Time().Now();
}

void Bullet::Spawn() {
    LastEnemyHit.Reset();
    TargetsPierced = 0;
    // Drops timers left from an earlier flight of this pooled object, which could otherwise end
    // the new flight early.
    CancelInvoke();
    // CheckHits overwrites Damage at each target, so the launch value is saved here as the fixed
    // base for ComputeHitDamage.
    m_LaunchDamage = Damage;
    if (!ParentConfiguration) {
        engine::Log::Warning("Bullet " + Name() + " was launched without a gun configuration");
        DestroyMe();
        return;
    }
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        // Mass comes first because the launch velocity scales gravity by it: a weight of 0.5 under
        // gravity of -9.81 adds -4.905 to the vertical speed.
        body->Mass = ParentConfiguration->BulletWeight;
        const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
        const engine::Vec3 gravity = physics ? physics->Gravity() : engine::Vec3(0, -9.81f, 0);
        // One extra gravity term, added once at launch.
        body->SetVelocity(GetTransform().Forward() * ParentConfiguration->BulletSpeed + gravity * body->Mass);
    }
    SpawnTime = Now();
    // Expiry goes straight to DestroyMe, so a bullet that runs out of time does not call
    // OnExplode.
    Invoke(DestroyMeMethodName, ParentConfiguration->AutoDestroyTime, [this] { DestroyMe(); });
}

void Bullet::OnPhysicsStep() {
    CheckHits();
}

engine::GameObject* Bullet::FirstHit() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics)
        return nullptr;
    // Hits has one slot, so at most one collider is handled per step. It is cleared first because
    // HitEnemy and SpawnEnemyBlood read the same slot later in the step.
    Hits.fill(nullptr);
    const int count =
        physics->OverlapBoxNonAlloc(GetTransform().Position(), HalfOffsetCollision, GetTransform().Rotation(),
                                    Hits, static_cast<std::uint32_t>(Layer));
    return count > 0 && Hits[0] ? &Hits[0]->GetGameObject() : nullptr;
}

void Bullet::CheckHits() {
    if (!ParentConfiguration)
        return;
    engine::GameObject* other = FirstHit();
    if (!other)
        return;
    const GunScriptableObject& gun = *ParentConfiguration;
    EnemyTarget* enemy = other->GetComponent<EnemyTarget>();
    ExplodableObject* explodable = enemy ? nullptr : other->GetComponent<ExplodableObject>();
    if (enemy || explodable) {
        // The box can overlap one enemy for several steps while passing through it. Without this
        // return the same enemy would be damaged again and use up further pierces.
        if (gun.TargetsToPierce > 0 && enemy && LastEnemyHit.Get() == &enemy->GetTargetObject())
            return;
        LastEnemyHit = enemy ? &enemy->GetTargetObject() : nullptr;
        // Must precede the hit handlers, which read Damage. It also stays set for a later
        // explosion; a bullet that has met no target explodes with its launch damage.
        Damage = ComputeHitDamage();
        if (enemy) {
            HitEnemy(*enemy);
            // PierceOn has not yet counted this target, so the first enemy gets the full
            // SlowAmount, the second a half and the third a third.
            if (SlowTarget* slow = gun.SlowAmmo ? enemy->GetSlowTarget() : nullptr)
                slow->GetSlowed(gun.SlowAmount / static_cast<float>(TargetsPierced + 1), true);
        } else {
            HitExplodable(*explodable);
        }
        if (PierceOn())
            return;
    }
    // The explosion has to come before DestroyMe, which clears OnExplode.
    ExplodeIfArmed();
    DestroyMe();
}

// Works in double and converts to int at the end. TargetsPierced must still exclude the current
// target, because it selects how far the piercing chain runs.
int Bullet::ComputeHitDamage() {
    const GunScriptableObject& gun = *ParentConfiguration;
    double damage = m_LaunchDamage;
    const Player* shooter = ShootingPlayer.Get();
    if (shooter && shooter->PowerupManager && shooter->PowerupManager->IsDoubleDamage())
        damage *= 2;
    // With AutoDestroyTime 5 and MaxDamageTime 1 the falloff spans 4 seconds. After 3 seconds of
    // flight 2 remain, so 100 damage becomes 50, or 60 if MinDamage is 60.
    FalloffTime = gun.AutoDestroyTime - gun.MaxDamageTime;
    RemainingTime = std::max(0.0f, SpawnTime + gun.AutoDestroyTime - Now());
    // No falloff span (MaxDamageTime at or past AutoDestroyTime) means full damage all the way.
    if (FalloffTime > 0 && RemainingTime < FalloffTime) {
        damage = std::trunc(RemainingTime / FalloffTime * damage);
        damage = std::max(damage, static_cast<double>(gun.MinDamage));
    }
    if (gun.TargetsToPierce > 0) {
        // The chain is rebuilt from the first target on each hit, rounding up at every link: 100
        // gives 150 for the first target, ceil(112.5) = 113 for the second and ceil(56.5) = 57 for
        // the third.
        for (int pierced = 0; pierced <= TargetsPierced; ++pierced)
            damage = std::ceil(1.5 / (pierced + 1) * damage);
    }
    return static_cast<int>(damage);
}

void Bullet::HitEnemy(EnemyTarget& enemy) {
    const GunScriptableObject& gun = *ParentConfiguration;
    engine::Collider* hit = Hits[0];
    const bool boss = Utility::Utils::IsEnemyBoss(enemy.GetEnemyDataType());
    // The boss factor affects only the damage dealt here. Damage itself stays unscaled, and that
    // is what OnSplinter and a later explosion receive.
    const int dealt = boss ? static_cast<int>(std::ceil(gun.BossDamageMultiplier * Damage)) : Damage;
    enemy.TakeDamage(dealt, PlayerIdOf(ShootingPlayer));
    SpawnEnemyBlood(Hits);
    if (IsHeadshot && hit)
        ShowHeadshotText(*hit);
    if (gun.UseSplinterShot && OnSplinter)
        OnSplinter(GetTransform().Position(), Damage, enemy);
}

void Bullet::HitExplodable(ExplodableObject& explodable) {
    explodable.Health -= Damage;
    if (explodable.Health <= 0)
        explodable.Explode(PlayerIdOf(ShootingPlayer));
}

void Bullet::ShowHeadshotText(engine::Collider& hit) {
    engine::ObjectPool* pool = HeadshotPool.Get();
    if (!pool)
        return;
    const engine::Vec3 at = (GetTransform().Position() + hit.GetTransform().Position()) * 0.5f;
    engine::GameObject* label = pool->NextFree(at, engine::math::kIdentity);
    const Player* shooter = ShootingPlayer.Get();
    if (label && shooter && shooter->Camera)
        AimAtCamera(*label, shooter->Camera->GetGameObject());
}

// TargetsToPierce counts targets passed through, not targets hit: with 2, the first and second
// hits return true and the third returns false, ending the flight.
bool Bullet::PierceOn() {
    if (ParentConfiguration->TargetsToPierce <= 0 || TargetsPierced >= ParentConfiguration->TargetsToPierce)
        return false;
    TargetsPierced += 1;
    return true;
}

void Bullet::ExplodeIfArmed() {
    const GunScriptableObject& gun = *ParentConfiguration;
    // A bullet that lands before MinTimeAliveToExplode has passed is still destroyed by CheckHits,
    // just without an explosion.
    if (gun.ExplodeBulletsOnContact && Now() >= SpawnTime + gun.MinTimeAliveToExplode && OnExplode)
        OnExplode(GetTransform().Position(), Damage);
}

void Bullet::SpawnEnemyBlood(std::array<engine::Collider*, 1>& hits) {
    engine::ObjectPool* pool = BloodPool.Get();
    engine::Collider* hit = hits[0];
    if (!pool || !hit)
        return;
    const engine::Vec3 target = hit->GetTransform().Position();
    const engine::Vec3 at = (GetTransform().Position() + target) * 0.5f;
    const Player* shooter = ShootingPlayer.Get();
    const engine::GameObject* body = shooter ? shooter->PlayerObject.Get() : nullptr;
    // The effect is turned along the line from the shooter to the target; without a player object,
    // the bullet's own position serves as the origin.
    const engine::Vec3 from = body ? body->GetTransform().Position() : GetTransform().Position();
    engine::GameObject* effect =
        pool->NextFree(at, engine::math::LookRotation(target - from, engine::math::kUp));
    if (!effect)
        return;
    ParticleSystemGameObject = effect;
    PlaceEffectOnEnemy(*effect, *hit);
}

void Bullet::PlaceEffectOnEnemy(engine::GameObject& effect, engine::Collider& hit) {
    effect.GetTransform().SetParent(&hit.GetGameObject().GetTransform(), true);
    ParticleSystem = effect.GetComponent<engine::ParticleSystem>();
    if (ParticleSystem && !ParticleSystem->IsPlaying())
        ParticleSystem->Play();
}

void Bullet::DestroyMe() {
    CancelInvoke();
    // The callback lasts for one flight, so the gun has to assign it again for the next launch.
    OnExplode = nullptr;
    LastEnemyHit.Reset();
    TargetsPierced = 0;
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        // Both velocities are cleared so that the pooled body does not carry its motion into the
        // next use.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
