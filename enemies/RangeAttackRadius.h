#pragma once
// The ranged attack of an enemy. Every UpdateTargetCheckInterval seconds of physics steps it looks
// for the player within Radius (+ the chaser's RadiusLienency); when the chaser reports a line of
// sight and the attack is ready, the enemy turns to the target and fires a pooled EnemyBullet.
// After every frame the enemy is kept upright (only its turn about the vertical axis is left).

#include <array>
#include <string>

#include "enemies/AttackRadius.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::Dunmarch::AI {

class EnemyBullet;
class NavMeshAgentFollowTargetAtDistance;

class RangeAttackRadius : public AttackRadius {
    DUNMARCH_COMPONENT(RangeAttackRadius)
public:
    static constexpr const char* ENEMY_BULLET_POOL_NAME = "Enemy Bullet Pool";
    static constexpr int ENEMY_BULLET_POOL_SIZE = 3;

    // Template path of the bullet.
    std::string EnemyBulletPrefab;
    // Seconds between target checks.
    float UpdateTargetCheckInterval = 0.33f;
    float LastCheck = 0;
    engine::Handle<engine::ObjectPool> EnemyBulletPool;
    // Metres; the ranged chaser sets its AttackDistance.
    float Radius = 7;
    engine::Handle<NavMeshAgentFollowTargetAtDistance> Agent;
    engine::Handle<engine::GameObject> LastAttackedObject;
    engine::Handle<engine::GameObject> BulletObject;
    engine::Handle<EnemyBullet> Bullet;
    std::array<engine::Collider*, 1> HitResults{};
    int hits = 0;
    std::uint32_t PlayerMask = 0;

    // Needs a line of sight reported by the chaser.
    bool ShouldAttack(Dunmarch::Attackable* AttackObject) override;
    using AttackRadius::ShouldAttack;
    // Turns the enemy to its target and fires one bullet.
    void Attack() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    NavMeshAgentFollowTargetAtDistance* Chaser();
    void CheckForTarget();
    void FireBullet(AI::Enemy& enemy);
};

}  // namespace QuarnSoftware::Dunmarch::AI
