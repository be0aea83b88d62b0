/*
 * Drives an enemy's melee attack from trigger contacts. A contact picks the victim and calls
 * TryAttack, which either starts the attack loop or, while the last attack is too recent, books
 * one delayed retry. The loop strikes, waits and checks its conditions again before the next
 * strike. LastAttackTime is shared by the loop, the retry and the resume handling, so the attack
 * rate holds across separate contacts.
 */
#include "enemies/AttackRadius.h"

#include "core/GlobalGameVariables.h"
#include "enemies/Enemy.h"

namespace QuarnSoftware::Dunmarch::AI {

void AttackRadius::OnCreate() {
    collider = GetGameObject().GetComponent<engine::Collider>();
    if (engine::Collider* own = collider.Get())
        own->IsTrigger = true;
    // An enemy assigned beforehand is kept; the parents are searched only when there is none.
    if (!Enemy)
        Enemy = GetGameObject().GetComponentInParent<AI::Enemy>();
}

void AttackRadius::OnEnabled() {
    // The rate is stored here for the loop's waits. A later change of the enemy's AttackRate
    // reaches TryAttack at once, but the loop only after the next enabling.
    Wait = AttackRate();
    // A loop of an earlier life ended with its object; its flag must not block this one.
    IsAttacking = false;
}

float AttackRadius::AttackRate() const {
    const AI::Enemy* enemy = Enemy.Get();
    return enemy ? enemy->AttackRate : Wait;
}

bool AttackRadius::IsGamePaused() const {
    return Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused;
}

void AttackRadius::OnTriggerEntered(engine::Collider& other) {
    if (ShouldAttack(other))
        TryAttack();
}

void AttackRadius::OnTriggerStaying(engine::Collider& other) {
    if (!IsAttacking && ShouldAttack(other))
        TryAttack();
}

void AttackRadius::OnTriggerExited(engine::Collider& other) {
    if (ShouldAttack(other))
        StopAttacking();
}

bool AttackRadius::ShouldAttack(engine::Collider& other) {
    // This member is overwritten on each test, even with nothing. The victim in AttackableObject
    // changes only when an attackable is found, so touching scenery doesn't lose it.
    Attackable = other.GetGameObject().GetComponent<Dunmarch::Attackable>();
    if (Dunmarch::Attackable* found = Attackable.Get()) {
        AttackableObject = found;
        AttackableGameObject = &found->GetGameObject();
        return true;
    }
    return false;
}

bool AttackRadius::ShouldAttack(Dunmarch::Attackable* AttackObject) {
    const AI::Enemy* enemy = Enemy.Get();
    const engine::NavMeshAgent* agent = enemy ? enemy->Agent.Get() : nullptr;
    return AttackObject && agent && agent->Enabled() && !IsGamePaused();
}

void AttackRadius::TryAttack() {
    if (!IsActiveAndEnabled() || IsGamePaused())
        return;
    const float now = Now();
    const float readyAt = LastAttackTime + AttackRate();
    // With the last attack at 10, a rate of 2 and a contact at 11.5, the retry comes in 0.5
    // seconds. Cancelling the earlier one first keeps repeated contacts from piling up retries.
    if (now < readyAt) {
        CancelInvoke(TryAttackMethodName);
        Invoke(TryAttackMethodName, readyAt - now, [this] { TryAttack(); });
        return;
    }
    if (IsRunning(AttackCoroutine))
        return;
    LastAttackTime = now;
    AttackCoroutine = StartRoutine(PerformAttack());
}

engine::Routine AttackRadius::PerformAttack() {
    IsAttacking = true;
    // The conditions are tested after every wait, so a victim that is gone, a switched-off agent
    // or a pause ends the loop before another strike.
    while (ShouldAttack(AttackableObject.Get())) {
        LastAttackTime = Now();
        Attack();
        co_await engine::wait::Seconds{Wait};
    }
    IsAttacking = false;
}

void AttackRadius::Attack() {
    Dunmarch::Attackable* victim = AttackableObject.Get();
    AI::Enemy* enemy = Enemy.Get();
    if (!victim || !enemy)
        return;
    enemy->DoAttackAnimation();
    victim->TakeDamage(enemy->Damage);
}

void AttackRadius::StopAttacking() {
    // The flag is cleared by hand because a stopped routine never reaches its own last line, and a
    // flag left set would block OnTriggerStaying.
    IsAttacking = false;
    StopAllRoutines();
    CancelInvoke(TryAttackMethodName);
    AttackableObject.Reset();
    AttackableGameObject.Reset();
}

void AttackRadius::OnResume() {
    Pausable::OnResume();
    IsAttacking = false;
    // Paused time must not count towards the attack rate: a last attack at 10 and a pause of 4
    // seconds give 14. PauseDuration has to be read before ResetPause.
    LastAttackTime += PauseDuration;
    ResetPause();
}

const engine::TypeInfo& AttackRadius::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AttackRadius, Dunmarch::Utility::Pausable>("AttackRadius", [](auto& t) {
            t.Field("Enemy", &AttackRadius::Enemy);
            t.Method("StopAttacking", &AttackRadius::StopAttacking);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
