/*
 * Decides again and again whether the boss leaps at its victim, strikes it or goes back to
 * chasing. One routine measures the distance at a fixed interval and calls TryAttack, which leaps
 * at a victim out of melee reach and strikes one within it. IsJumpAttacking holds the routine back
 * during a leap, and LastAttackTime paces both kinds of attack.
 */
#include "enemies/bosses/JumpAttackRadius.h"

#include <limits>
#include <span>

#include "core/Utils.h"
#include "enemies/bosses/BaseBoss.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Distance written into every stored hit before a cast, so that unused slots never count as near.
constexpr float kUnusedHitDistance = 9999;
}  // namespace

void JumpAttackRadius::OnCreate() {
    BossAttackRadius::OnCreate();
    LineOfSightMask = engine::Layers::GetMask({"Player", "Default"});
}

void JumpAttackRadius::OnEnabled() {
    BossAttackRadius::OnEnabled();
    RestartDistanceCheck();
}

void JumpAttackRadius::OnTriggerEntered(engine::Collider& other) {
    if (ShouldAttack(other))
        RestartDistanceCheck();
}

void JumpAttackRadius::RestartDistanceCheck() {
    // The old routine is stopped first, so that entering the trigger repeatedly never leaves two
    // checks running side by side.
    StopRoutine(DistanceCheckCoroutine);
    IsJumpAttacking = false;
    DistanceCheckCoroutine = StartRoutine(CheckDistance());
}

engine::Routine JumpAttackRadius::CheckDistance() {
    while (true) {
        // An inactive object ends the check for good; OnEnabled starts a new one.
        if (!GetGameObject().ActiveInHierarchy()) {
            IsJumpAttacking = false;
            StopAllRoutines();
            co_return;
        }
        // A leap in progress is left alone, since setting CHASE would overwrite the state the boss
        // has during it.
        if (AttackableGameObject && VictimDistance() > MeleeAttackDistance && !IsJumpAttacking) {
            if (Bosses::BaseBoss* boss = Boss.Get())
                boss->SetActiveState(Bosses::BaseBoss::State::CHASE);
        }
        if (!IsJumpAttacking)
            TryAttack();
        co_await engine::wait::Seconds{DISTANCE_CHECK_INTERVAL};
    }
}

float JumpAttackRadius::VictimDistance() const {
    const engine::GameObject* victim = AttackableGameObject.Get();
    const AI::Enemy* enemy = Enemy.Get();
    // The largest float reads as out of reach, so a missing victim or enemy can never lead to a
    // strike.
    if (!victim || !enemy)
        return std::numeric_limits<float>::max();
    return engine::math::Distance(enemy->GetTransform().Position(), victim->GetTransform().Position());
}

void JumpAttackRadius::TryAttack() {
    AI::Enemy* enemy = Enemy.Get();
    if (IsGamePaused() || !enemy || !IsActiveAndEnabled())
        return;
    const engine::GameObject* victim = AttackableGameObject.Get();
    if (!victim)
        return;
    const float now = Now();
    const float distance = VictimDistance();
    const bool inReach = distance <= MeleeAttackDistance;
    // The cooldown counts from LastAttackTime: with a value of 10 and a JumpCooldown of 5, a leap
    // is possible from 15 on. The line of sight is tested last, so the physics cast runs only when
    // everything else allows the leap.
    if (!inReach && now >= LastAttackTime + JumpCooldown && !IsJumpAttacking && HasLineOfSight()) {
        IsJumpAttacking = true;
        enemy->DoJumpAttack(victim->GetTransform().Position());
        Invoke(EndJumpAttackMethodName, JUMP_ATTACK_DURATION, [this] { EndJumpAttack(); });
        return;
    }
    if (!inReach)
        return;
    CancelInvoke(EndJumpAttackMethodName);
    // With LastAttackTime 10, an AttackRate of 2 and now at 11.5, the strike is ready at 12 and
    // the retry is set for 0.5 s later, without waiting for the next distance check.
    const float readyAt = LastAttackTime + enemy->AttackRate;
    if (now >= readyAt) {
        LastAttackTime = now;
        Attack();
        return;
    }
    // Each check may come through here, so the earlier retry is replaced and at most one is
    // waiting.
    CancelInvoke(TryAttackMethodName);
    Invoke(TryAttackMethodName, readyAt - now, [this] { TryAttack(); });
}

void JumpAttackRadius::EndJumpAttack() {
    IsJumpAttacking = false;
}

bool JumpAttackRadius::HasLineOfSight() {
    const AI::Enemy* enemy = Enemy.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!enemy || !physics)
        return false;
    // The buffer is reused between casts, and old colliders must not be taken for new hits.
    for (engine::RaycastHit& hit : RaycastHitResults) {
        hit = {};
        hit.distance = kUnusedHitDistance;
    }
    const engine::Transform& body = enemy->GetTransform();
    // The sphere travels along the enemy's forward direction, not towards the victim, so the enemy
    // has to face the victim for a leap.
    Hits = physics->SphereCastNonAlloc(body.Position(), LINE_OF_SIGHT_RADIUS, body.Forward(),
                                       std::span(RaycastHitResults), JumpRange, LineOfSightMask);
    return Dunmarch::Utility::Utils::HitsAttackableColliderFirst(
        std::span<const engine::RaycastHit>(RaycastHitResults), Hits, [](const engine::Collider& collider) {
            return collider.GetGameObject().GetComponent<Dunmarch::Attackable>() != nullptr;
        });
}

const engine::TypeInfo& JumpAttackRadius::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<JumpAttackRadius, Bosses::BossAttackRadius>(
            "JumpAttackRadius", [](auto& t) {
                t.Field("MeleeAttackDistance", &JumpAttackRadius::MeleeAttackDistance);
                t.Field("JumpRange", &JumpAttackRadius::JumpRange);
                t.Field("JumpCooldown", &JumpAttackRadius::JumpCooldown);
                t.Method("EndJumpAttack", &JumpAttackRadius::EndJumpAttack);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
