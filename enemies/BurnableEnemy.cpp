/*
 * Runs the burn of one enemy as a routine that deals damage through Enemy::TakeDamage and raises
 * OnBurnEnd when it is over. BurnDuration is shared between GetBurned and the running routine,
 * which is how a second hit prolongs a burn without starting another routine.
 */
#include "enemies/BurnableEnemy.h"

#include "core/GlobalGameVariables.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI {

bool BurnableEnemy::GetBurned(float Duration, int Damage, int TicksPerSecond, const std::string& PlayerId) {
    if (IsBurning) {
        // The running routine reads the new time at its next check. Damage, tick rate and player
        // stay those of the first call, and false tells that no new burn began.
        BurnDuration = Duration;
        return false;
    }
    if (TicksPerSecond <= 0) {
        engine::Log::Warning("Burn of " + Name() + " with " + std::to_string(TicksPerSecond) +
                             " ticks per second; burning at 1 tick per second");
        // Keeps Burn from dividing by zero or waiting a negative time.
        TicksPerSecond = 1;
    }
    return static_cast<bool>(StartRoutine(Burn(Duration, Damage, TicksPerSecond, PlayerId)));
}

// PlayerId is taken by value because the routine outlives the call that started it.
engine::Routine BurnableEnemy::Burn(float Duration, int Damage, int TicksPerSecond, std::string PlayerId) {
    BurnDuration = Duration;
    IsBurning = true;
    WaitTime = 1.0f / static_cast<float>(TicksPerSecond);
    while (true) {
        AI::Enemy* enemy = Enemy.Get();
        // Checked before each tick, so the end comes one wait after the last tick: 1 second at 2
        // ticks deals damage at 0 and 0.5 and ends at 1.
        if (BurnDuration <= 0 || !enemy || enemy->CurrentHealth <= 0) {
            EndBurn();
            co_return;
        }
        if (!Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused) {
            enemy->TakeDamage(Damage, PlayerId);
            BurnDuration -= WaitTime;
        }
        co_await engine::wait::Seconds{WaitTime};
    }
}

void BurnableEnemy::EndBurn() {
    // Cleared before the event, so a handler may start a new burn.
    IsBurning = false;
    OnBurnEnd.Invoke();
}

BurnableEnemy* BurnableEnemy::FromBurnTarget(Guns::BurnTarget* target) {
    auto* bridge = dynamic_cast<WeaponBurnTarget*>(target);
    return bridge ? &bridge->Owner() : nullptr;
}

void BurnableEnemy::OnCreate() {
    if (!Enemy)
        Enemy = GetGameObject().GetComponent<AI::Enemy>();
}

void BurnableEnemy::OnEnabled() {
    OnBurnEnd.Clear();
    IsBurning = false;
}

void BurnableEnemy::OnDisabled() {
    IsBurning = false;
}

const engine::TypeInfo& BurnableEnemy::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BurnableEnemy, engine::Component>(
        "BurnableEnemy", [](auto& t) { t.Field("Enemy", &BurnableEnemy::Enemy); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
