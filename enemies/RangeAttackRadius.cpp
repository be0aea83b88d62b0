/*
 * Searches for a player from the physics step, fires through a bullet pool and removes the enemy's
 * tilt late in the frame. CheckForTarget stores what it finds in AttackableObject, which then
 * gates Attack, while the line of sight comes from the chaser's record. Two timers work
 * independently: LastCheck spaces the searches and LastAttackTime the shots, so an attack that
 * becomes ready still waits for the next search.
 */
#include "enemies/RangeAttackRadius.h"

#include <span>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Metres in front of the radius object where a bullet starts.
constexpr float kMuzzleDistance = 0.5f;
}  // namespace

// With a template the pool is fetched or created by its shared name; without one, a pool that
// already exists under that name is used. If neither works, only the warning follows and
// FireBullet later does nothing.
void RangeAttackRadius::OnCreate() {
    AttackRadius::OnCreate();
    engine::Template bullet;
    if (!EnemyBulletPrefab.empty())
        bullet = GetWorld().Assets().LoadTemplate(EnemyBulletPrefab);
    if (bullet)
        EnemyBulletPool = &engine::ObjectPool::GetOrCreate(GetWorld(), ENEMY_BULLET_POOL_NAME, bullet,
                                                           {.size = ENEMY_BULLET_POOL_SIZE, .shared = true});
    else
        EnemyBulletPool = engine::ObjectPool::Find(GetWorld(), ENEMY_BULLET_POOL_NAME);
    if (!EnemyBulletPool)
        engine::Log::Warning("No enemy bullet for the ranged attack of " + Name() + ": \"" +
                             EnemyBulletPrefab + "\"");
    PlayerMask = engine::Layers::GetMask({"Player"});
}

void RangeAttackRadius::OnStart() {
    Chaser();
}

// The lookup repeats for as long as the handle is empty, so a chaser that was not there at start
// is still found later.
NavMeshAgentFollowTargetAtDistance* RangeAttackRadius::Chaser() {
    if (!Agent)
        Agent = GetGameObject().GetComponentInParent<NavMeshAgentFollowTargetAtDistance>();
    return Agent.Get();
}

void RangeAttackRadius::OnPhysicsStep() {
    if (IsGamePaused())
        return;
    const float now = Now();
    // After a check at 2.00 s with an interval of 0.33 s, the next runs on the first step at or
    // after 2.33 s.
    if (now < LastCheck + UpdateTargetCheckInterval)
        return;
    LastCheck = now;
    CheckForTarget();
}

void RangeAttackRadius::CheckForTarget() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics)
        return;
    const NavMeshAgentFollowTargetAtDistance* chaser = Chaser();
    // The defaults give 7 + 0.5 = 7.5 m, so a target slightly beyond the distance at which the
    // chaser holds is still found.
    const float reach = Radius + (chaser ? chaser->RadiusLienency : 0.0f);
    hits =
        physics->OverlapSphereNonAlloc(GetTransform().Position(), reach, std::span(HitResults), PlayerMask);
    // HitResults may still hold an old pointer, so it is read only after a positive count. Finding
    // nothing leaves the previous AttackableObject in place.
    if (hits <= 0)
        return;
    auto* found = HitResults[0]->GetGameObject().GetComponent<Dunmarch::Attackable>();
    AttackableObject = found;
    AttackableGameObject = found ? &found->GetGameObject() : nullptr;
    const float now = Now();
    // AttackRate() is used as seconds between attacks, so a larger value means slower fire.
    if (now >= LastAttackTime + AttackRate() && ShouldAttack(AttackableObject.Get())) {
        Attack();
        LastAttackTime = now;
    }
}

bool RangeAttackRadius::ShouldAttack(Dunmarch::Attackable* AttackObject) {
    const NavMeshAgentFollowTargetAtDistance* chaser = Chaser();
    return AttackObject && chaser && chaser->followTargetData.HasLineOfSight && !IsGamePaused();
}

void RangeAttackRadius::Attack() {
    AI::Enemy* enemy = Enemy.Get();
    if (!IsActiveAndEnabled() || !AttackableObject || !enemy)
        return;
    // The enemy faces the chaser's FollowTarget, not the object the search found.
    if (const NavMeshAgentFollowTargetAtDistance* chaser = Chaser(); chaser && chaser->FollowTarget)
        enemy->GetTransform().LookAt(chaser->FollowTarget->GetTransform().Position());
    enemy->DoAttackAnimation();
    FireBullet(*enemy);
}

// The pool hands the bullet out at the enemy's position with the enemy's rotation, then it is
// moved in front of the radius object. Damage and position are set before Spawn so that the bullet
// starts with them.
void RangeAttackRadius::FireBullet(AI::Enemy& enemy) {
    engine::ObjectPool* pool = EnemyBulletPool.Get();
    engine::Transform& shooter = enemy.GetTransform();
    BulletObject = pool ? pool->NextFree(shooter.Position(), shooter.Rotation()) : nullptr;
    Bullet = BulletObject ? BulletObject->GetComponent<EnemyBullet>() : nullptr;
    EnemyBullet* bullet = Bullet.Get();
    if (!bullet)
        return;
    bullet->Damage = enemy.Damage;
    bullet->GetTransform().SetPosition(GetTransform().Position() +
                                       GetTransform().Forward() * kMuzzleDistance);
    bullet->Spawn();
}

// LookAt at a target on another height pitches the whole enemy. Angles of (20, 90, 0) become (0,
// 90, 0) here.
void RangeAttackRadius::OnLateFrame() {
    if (AI::Enemy* enemy = Enemy.Get()) {
        const engine::Vec3 angles = enemy->GetTransform().EulerAngles();
        enemy->GetTransform().SetEulerAngles({0, angles.y, 0});
    }
}

// Prevents an enemy that is switched on again from attacking a target found before it was
// disabled.
void RangeAttackRadius::OnDisabled() {
    AttackableObject.Reset();
    AttackableGameObject.Reset();
}

const engine::TypeInfo& RangeAttackRadius::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RangeAttackRadius, AttackRadius>("RangeAttackRadius", [](auto& t) {
            t.Field("EnemyBulletPrefab", &RangeAttackRadius::EnemyBulletPrefab);
            t.Field("UpdateTargetCheckInterval", &RangeAttackRadius::UpdateTargetCheckInterval);
            t.Field("Radius", &RangeAttackRadius::Radius);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
