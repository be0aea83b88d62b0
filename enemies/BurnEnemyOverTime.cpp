/*
 * Runs a pooled fire on one burning enemy and, when that enemy dies, can pass the fire on to its
 * neighbours. StartDealingDamage subscribes to the enemy's death and to the end of its burn before
 * it starts the burn, which then ticks on the enemy's own BurnableEnemy. A death leads to Explode,
 * which goes through SetOnFire for each neighbour it accepts and, where no fire is attached yet,
 * on to SpreadTo, which sets up another pooled copy. Both subscriptions remember their source, so
 * they can be dropped even after the target has changed.
 */
#include "enemies/BurnEnemyOverTime.h"

#include <cmath>
#include <span>

#include "core/ResourceRef.h"
#include "enemies/BurnableEnemy.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
constexpr int kExplosionPoolSize = 10;

// Where a fire sits on an enemy: a quarter up its capsule, on top of its sphere, or at its origin.
engine::Vec3 FirePlacement(const engine::GameObject& enemy) {
    // The capsule wins when an enemy has both colliders. A capsule of height 2 puts the fire at
    // 0.25 x 2 = 0.5 above the enemy's origin.
    if (const auto* capsule = enemy.GetComponent<engine::CapsuleCollider>())
        return {0, 0.25f * capsule->Height, 0};
    if (const auto* sphere = enemy.GetComponent<engine::SphereCollider>())
        return {0, sphere->Radius, 0};
    return engine::Vec3{0};
}
}  // namespace

void BurnEnemyOverTime::OnCreate() {
    // The buffer gets its size once, here, and limits how many colliders an explosion can receive.
    // A negative MaxHits counts as 0, and with an empty buffer Explode shows its effect but looks
    // for no neighbours.
    NearbyEnemies.assign(static_cast<std::size_t>(std::max(MaxHits, 0)), nullptr);
    if (ExplosionSystemPrefab.empty())
        return;
    engine::Template effect = GetWorld().Assets().LoadTemplate(ExplosionSystemPrefab);
    if (effect)
        ExplosionPool =
            &engine::ObjectPool::GetOrCreate(GetWorld(), Model::ResourceObjectName(ExplosionSystemPrefab),
                                             effect, {.size = kExplosionPoolSize});
}

void BurnEnemyOverTime::OnEnabled() {
    // Known while the object is still the pool's child; a fire spreads from this pool later.
    FindParentPool();
    // A reused copy must not keep its previous enemy: OnTriggerEntered ignores new contacts while
    // a target is set.
    BurnableEnemy.Reset();
    Exploding = false;
}

void BurnEnemyOverTime::SetupFromGun(const Guns::GunScriptableObject& gun, const std::string& playerId,
                                     bool doubleDamage) {
    // Configuration keeps the gun's plain damage, while BurnDamagePerTick holds the value that is
    // dealt. With 6 per tick and double damage, Configuration says 6 and BurnDamagePerTick 12.
    Configuration = {gun.BurnDuration, gun.BurnTicksPerSecond, gun.BurnDamagePerTick};
    PlayerId = playerId;
    BurnDamagePerTick = doubleDamage ? gun.BurnDamagePerTick * 2 : gun.BurnDamagePerTick;
}

void BurnEnemyOverTime::SetupFromOtherInstance(const BurnEnemyOverTime& other) {
    // BurnDamagePerTick is copied after any doubling, so a spread fire deals the same damage
    // without doubling it again. ExplodeOnEnemyDeath and the explosion settings are not copied;
    // the new instance uses its own.
    Configuration = other.Configuration;
    PlayerId = other.PlayerId;
    BurnableEnemy = other.BurnableEnemy;
    BurnDamagePerTick = other.BurnDamagePerTick;
}

void BurnEnemyOverTime::SetBurnTarget(Guns::BurnTarget* target) {
    // A target that is not a BurnableEnemy's bridge gives null, and StartDealingDamage then does
    // nothing.
    BurnableEnemy = AI::BurnableEnemy::FromBurnTarget(target);
}

void BurnEnemyOverTime::StartDealingDamage() {
    AI::BurnableEnemy* burnable = BurnableEnemy.Get();
    if (!burnable)
        return;
    // The handlers capture a handle instead of this, so an event raised after the effect is gone
    // finds null and is ignored.
    engine::Handle<BurnEnemyOverTime> self(this);
    // Drops the death handler of an earlier start, so that calling this method again leaves only
    // one.
    CleanupEnemyOnDie();
    if (ExplodeOnEnemyDeath) {
        if (AI::Enemy* enemy = burnable->Enemy.Get()) {
            m_DieSource = enemy;
            m_DieToken =
                enemy->OnDie.Subscribe([self](Enemy& dying, const std::string& id, const engine::Vec3& at) {
                    if (BurnEnemyOverTime* effect = self.Get())
                        effect->Explode(dying, id, at);
                });
        }
    }
    ForgetBurnEnd();
    // Subscribed before GetBurned, so that the handler is already in place however soon the burn
    // ends.
    m_BurnEndSource = burnable;
    m_BurnEndToken = burnable->OnBurnEnd.Subscribe([self] {
        if (BurnEnemyOverTime* effect = self.Get())
            effect->Disable();
    });
    burnable->GetBurned(Configuration.BurnDuration, BurnDamagePerTick, Configuration.BurnTicksPerSecond,
                        PlayerId);
}

void BurnEnemyOverTime::OnTriggerEntered(engine::Collider& other) {
    // The first burnable enemy touched becomes the target, unless a weapon or another fire has
    // already set one.
    if (BurnableEnemy)
        return;
    if (auto* burnable = other.GetGameObject().GetComponent<AI::BurnableEnemy>()) {
        BurnableEnemy = burnable;
        StartDealingDamage();
    }
}

void BurnEnemyOverTime::OnTriggerExited(engine::Collider& other) {
    AI::BurnableEnemy* burnable = BurnableEnemy.Get();
    if (!burnable || other.GetGameObject().GetComponent<AI::BurnableEnemy>() != burnable)
        return;
    // Leaving the trigger ends only the link to the enemy's death, so there is no explosion. The
    // burn goes on, and its end still disables this effect because that subscription is kept.
    CleanupEnemyOnDie();
    BurnableEnemy.Reset();
}

void BurnEnemyOverTime::Disable() {
    CleanupEnemyOnDie();
    GetGameObject().SetActive(false);
}

void BurnEnemyOverTime::CleanupEnemyOnDie() {
    // Uses the remembered enemy and not BurnableEnemy, which may have been reset or pointed
    // elsewhere since subscribing.
    if (AI::Enemy* enemy = m_DieSource.Get())
        enemy->OnDie.Unsubscribe(m_DieToken);
    m_DieSource.Reset();
    m_DieToken = 0;
}

void BurnEnemyOverTime::ForgetBurnEnd() {
    if (AI::BurnableEnemy* burnable = m_BurnEndSource.Get())
        burnable->OnBurnEnd.Unsubscribe(m_BurnEndToken);
    m_BurnEndSource.Reset();
    m_BurnEndToken = 0;
}

void BurnEnemyOverTime::OnDisabled() {
    Exploding = false;
    CleanupEnemyOnDie();
    // A later burn of the old enemy must not end this effect's next use.
    ForgetBurnEnd();
    AutoReaddToPoolOnDisable::OnDisabled();
}

void BurnEnemyOverTime::Explode(Enemy& /*enemy*/, const std::string& /*KillingPlayerId*/,
                                const engine::Vec3& DeathPosition) {
    // One explosion per activation; OnEnabled and OnDisabled clear the flag. It is set before any
    // damage is dealt because that damage can kill neighbours, whose own fires may explode within
    // the same call.
    if (Exploding)
        return;
    Exploding = true;
    if (engine::ObjectPool* pool = ExplosionPool.Get())
        pool->NextFree(DeathPosition, engine::math::kIdentity);
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics || NearbyEnemies.empty())
        return;
    const int hits =
        physics->OverlapSphereNonAlloc(DeathPosition, ExplosionRadius, std::span(NearbyEnemies), Mask);
    int setOnFire = 0;
    for (int i = 0; i < hits && setOnFire < MaxHits; ++i) {
        engine::Collider* collider = NearbyEnemies[i];
        auto* neighbour = collider ? collider->GetGameObject().GetComponent<AI::BurnableEnemy>() : nullptr;
        // Neighbours skipped here or below do not count towards MaxHits.
        if (!neighbour || neighbour == BurnableEnemy.Get())
            continue;
        const AI::Enemy* enemy = neighbour->Enemy.Get();
        // Enemy::TakeDamage sets the health to 0 before it calls Die, so enemies already dying in
        // a chain of explosions are passed over.
        if (!enemy || enemy->CurrentHealth <= 0)
            continue;
        if (SetOnFire(*neighbour))
            ++setOnFire;
    }
}

bool BurnEnemyOverTime::SetOnFire(AI::BurnableEnemy& neighbour) {
    AI::Enemy& enemy = *neighbour.Enemy;
    // The blast is rounded up to whole damage: a multiplier of 1.5 with 5 per tick gives 7.5,
    // dealt as 8. It is credited to the player who set the original fire.
    enemy.TakeDamage(
        static_cast<int>(std::ceil(ExplosionDamageMultiplier * static_cast<float>(BurnDamagePerTick))),
        PlayerId);
    // An enemy that already carries a fire keeps that one instead of getting a second. If it is
    // still burning, GetBurned only replaces the time left, so the old tick damage and player
    // stay; the neighbour counts as set on fire either way.
    if (BurnEnemyOverTime* burning = enemy.GetGameObject().GetComponentInChildren<BurnEnemyOverTime>()) {
        burning->BurnableEnemy = &neighbour;
        neighbour.GetBurned(Configuration.BurnDuration, BurnDamagePerTick, Configuration.BurnTicksPerSecond,
                            PlayerId);
        return true;
    }
    return SpreadTo(neighbour) != nullptr;
}

BurnEnemyOverTime* BurnEnemyOverTime::SpreadTo(AI::BurnableEnemy& neighbour) {
    engine::ObjectPool* pool = FindParentPool();
    engine::GameObject& enemy = neighbour.GetGameObject();
    // Without a pool, or when the pool hands out nothing, the neighbour gets no fire and Explode
    // does not count it.
    NewBurningInstance =
        pool ? pool->NextFree(enemy.GetTransform().Position(), engine::math::kIdentity) : nullptr;
    engine::GameObject* fire = NewBurningInstance.Get();
    BurnEnemyOverTime* effect = fire ? fire->GetComponent<BurnEnemyOverTime>() : nullptr;
    ExplosionBurnOverTimeInstance = effect;
    if (!effect)
        return nullptr;
    // Parented first, because the placement that follows is relative to the enemy. As a child the
    // fire moves with it and can be found by SetOnFire and by Enemy::TakeDamage.
    fire->GetTransform().SetParent(&enemy.GetTransform(), false);
    fire->GetTransform().SetLocalPosition(FirePlacement(enemy));
    fire->GetTransform().SetLocalRotation(engine::math::kIdentity);
    effect->SetupFromOtherInstance(*this);
    // Must follow SetupFromOtherInstance, which also copies the target of the dying enemy's fire.
    // In the other order the new fire would burn the old enemy.
    effect->BurnableEnemy = &neighbour;
    effect->StartDealingDamage();
    return effect;
}

const engine::TypeInfo& BurnEnemyOverTime::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BurnEnemyOverTime, ObjectPools::AutoReaddToPoolOnDisable>(
            "BurnEnemyOverTime", [](auto& t) {
                // Only the values listed here are registered; the target, the gun's Configuration,
                // the pools and the hit buffer are filled in at run time.
                t.Field("PlayerId", &BurnEnemyOverTime::PlayerId);
                t.Field("BurnDamagePerTick", &BurnEnemyOverTime::BurnDamagePerTick);
                t.Field("ExplodeOnEnemyDeath", &BurnEnemyOverTime::ExplodeOnEnemyDeath);
                t.Field("ExplosionRadius", &BurnEnemyOverTime::ExplosionRadius);
                t.Field("ExplosionDamageMultiplier", &BurnEnemyOverTime::ExplosionDamageMultiplier);
                t.Field("ExplosionSystemPrefab", &BurnEnemyOverTime::ExplosionSystemPrefab);
                t.Field("Mask", &BurnEnemyOverTime::Mask);
                t.Field("MaxHits", &BurnEnemyOverTime::MaxHits);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
