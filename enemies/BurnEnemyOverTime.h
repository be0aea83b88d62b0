#pragma once
// The pooled fire effect that player weapons attach to an enemy. It starts the enemy's burn and,
// with ExplodeOnEnemyDeath, makes the burning enemy explode when it dies: the blast damages up to
// MaxHits neighbours and sets them on fire, spreading copies of this effect from its own pool.
//
// Use: take it from its pool, parent it to the enemy, set it up (SetupFromGun /
// SetupFromOtherInstance), point it at the enemy's BurnableEnemy, StartDealingDamage. It returns to
// its pool when the burn ends or the enemy dies.

#include <memory>
#include <string>
#include <vector>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "weapons/EnemyTarget.h"

namespace QuarnSoftware::Dunmarch::AI {

class BurnableEnemy;
class Enemy;

class BurnEnemyOverTime : public ObjectPools::AutoReaddToPoolOnDisable, public Guns::BurnEffect {
    DUNMARCH_COMPONENT(BurnEnemyOverTime)
public:
    // The burn values of the gun configuration that set the fire.
    struct BurnConfiguration {
        // Seconds.
        float BurnDuration = 0;
        int BurnTicksPerSecond = 3;
        int BurnDamagePerTick = 6;
    };

    engine::Handle<AI::BurnableEnemy> BurnableEnemy;
    // Credited with the damage.
    std::string PlayerId;
    int BurnDamagePerTick = 0;
    bool ExplodeOnEnemyDeath = false;
    // Metres.
    float ExplosionRadius = 3;
    float ExplosionDamageMultiplier = 1;
    // Template path of the explosion effect; empty for none.
    std::string ExplosionSystemPrefab;
    // Layers of the neighbours an explosion looks for.
    std::uint32_t Mask = 0;
    int MaxHits = 5;
    std::vector<engine::Collider*> NearbyEnemies;
    bool Exploding = false;
    BurnConfiguration Configuration;
    engine::Handle<engine::ObjectPool> ExplosionPool;
    engine::Handle<engine::GameObject> NewBurningInstance;
    engine::Handle<BurnEnemyOverTime> ExplosionBurnOverTimeInstance;

    // From a gun's configuration: its burn values and its damage per tick, doubled under double
    // damage. The player id is kept as set.
    void SetupFromGun(const Guns::GunScriptableObject& gun, const std::string& playerId, bool doubleDamage) override;
    void SetupFromOtherInstance(const BurnEnemyOverTime& other);
    void SetBurnTarget(Guns::BurnTarget* target) override;
    // Only with a BurnableEnemy set.
    void StartDealingDamage() override;
    // OnDie handler of the burning enemy; once per activation.
    void Explode(Enemy& enemy, const std::string& KillingPlayerId, const engine::Vec3& DeathPosition);
    // Ends the effect: back to the pool.
    void Disable();
    void CleanupEnemyOnDie();

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // One neighbour of an explosion; answers whether it counts as set on fire.
    bool SetOnFire(AI::BurnableEnemy& neighbour);
    BurnEnemyOverTime* SpreadTo(AI::BurnableEnemy& neighbour);
    void ForgetBurnEnd();

    engine::EventToken m_DieToken = 0;
    engine::Handle<AI::Enemy> m_DieSource;
    engine::EventToken m_BurnEndToken = 0;
    engine::Handle<AI::BurnableEnemy> m_BurnEndSource;
};

}  // namespace QuarnSoftware::Dunmarch::AI
