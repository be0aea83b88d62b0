/*
 * Changes the agent's Speed from two routines, Slow and Regain, with IsSlowed marking which of
 * them is in charge. A new slow postpones the delayed RegainSpeed call, and that call swaps Slow
 * for Regain. The routines stop each other before starting, so they do not pull the speed in both
 * directions.
 */
#include "enemies/SlowableEnemy.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
engine::NavMeshAgent* AgentOf(const engine::Handle<Enemy>& enemy) {
    return enemy ? enemy->Agent.Get() : nullptr;
}
}  // namespace

void SlowableEnemy::OnCreate() {
    if (!Enemy)
        Enemy = GetGameObject().GetComponent<AI::Enemy>();
}

void SlowableEnemy::GetSlowed(float /*MovespeedReductionPercent*/, bool /*AutoRegenerateSpeed*/) {
    // The timer is renewed before the IsSlowed test so that repeated slows prolong the effect:
    // slows at 0 s and 0.3 s put the recovery at 0.8 s.
    CancelInvoke(START_REGAINING_SPEED);
    Invoke(START_REGAINING_SPEED, RegainSpeedInitialDelay, [this] { RegainSpeed(); });
    if (IsSlowed)
        return;
    StopRoutines();
    SlowCoroutine = StartRoutine(Slow());
}

void SlowableEnemy::RegainSpeed() {
    if (SlowCoroutine)
        StopRoutine(SlowCoroutine);
    SlowCoroutine = {};
    if (RegainSpeedCoroutine)
        StopRoutine(RegainSpeedCoroutine);
    RegainSpeedCoroutine = StartRoutine(Regain());
}

void SlowableEnemy::StopRoutines() {
    if (RegainSpeedCoroutine)
        StopRoutine(RegainSpeedCoroutine);
    if (SlowCoroutine)
        StopRoutine(SlowCoroutine);
    RegainSpeedCoroutine = {};
    SlowCoroutine = {};
}

engine::Routine SlowableEnemy::Slow() {
    IsSlowed = true;
    while (IsSlowed) {
        engine::NavMeshAgent* agent = AgentOf(Enemy);
        // Enemies slower than 1 m/s would get a negative floor; they stop at a standstill instead.
        const float floor = std::max(Enemy ? Enemy->MinimumSpeed : 0.0f, 0.0f);
        // Ending at the floor leaves IsSlowed true, so further slows only renew the timer until
        // Regain clears the flag.
        if (!agent || agent->Speed <= floor)
            co_return;
        co_await engine::wait::Seconds{RegainSpeedDelay};
        // The agent is fetched again because it may have disappeared during the wait. The floor
        // also limits the last step: 0.41 with a floor of 0.4 becomes 0.4, not 0.385.
        if ((agent = AgentOf(Enemy)))
            agent->Speed = std::max(agent->Speed - MoveSpeedRegenerationSpeed, floor);
    }
}

engine::Routine SlowableEnemy::Regain() {
    IsSlowed = false;
    while (!IsSlowed) {
        engine::NavMeshAgent* agent = AgentOf(Enemy);
        // Enemy is not tested here because AgentOf already returns null without one. The strict
        // comparison lets the speed end slightly above the enemy's own: with Speed 3, 2.99 rises
        // to 3.015 and then the routine stops.
        if (!agent || agent->Speed > Enemy->Speed)
            co_return;
        co_await engine::wait::Seconds{RegainSpeedInitialDelay};
        if ((agent = AgentOf(Enemy)))
            agent->Speed += MoveSpeedRegenerationSpeed;
        co_await engine::wait::Seconds{RegainSpeedDelay};
    }
}

const engine::TypeInfo& SlowableEnemy::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SlowableEnemy, Dunmarch::Slowable>("SlowableEnemy", [](auto& t) {
            t.Field("Enemy", &SlowableEnemy::Enemy);
            t.Field("MoveSpeedRegenerationSpeed", &SlowableEnemy::MoveSpeedRegenerationSpeed);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
