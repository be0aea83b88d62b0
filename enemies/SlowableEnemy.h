#pragma once
// Slowing of an enemy. Every slow is the same ramp, whatever its amount: the agent loses 0.025 m/s
// every 0.1 s (never below the enemy's MinimumSpeed, nor below 0) until 0.5 s pass without another
// slow; then it regains 0.025 m/s every 0.6 s until it passes the enemy's Speed.

#include "engine/core/Handle.h"
#include "player/Slowable.h"
#include "weapons/EnemyTarget.h"

namespace QuarnSoftware::Dunmarch::AI {

class Enemy;

class SlowableEnemy : public Dunmarch::Slowable, public Guns::SlowTarget {
    DUNMARCH_COMPONENT(SlowableEnemy)
public:
    static constexpr const char* START_REGAINING_SPEED = "StartRegainingSpeed";

    // The enemy on the same object, taken when created.
    engine::Handle<AI::Enemy> Enemy;
    // Seconds.
    float RegainSpeedDelay = 0.1f;
    float RegainSpeedInitialDelay = 0.5f;
    // Metres per second per step.
    float MoveSpeedRegenerationSpeed = 0.025f;
    bool IsSlowed = false;
    engine::RoutineHandle RegainSpeedCoroutine;
    engine::RoutineHandle SlowCoroutine;

    // Both arguments are not used.
    void GetSlowed(float MovespeedReductionPercent, bool AutoRegenerateSpeed) override;
    void RegainSpeed() override;

protected:
    void OnCreate() override;

private:
    engine::Routine Slow();
    engine::Routine Regain();
    void StopRoutines();
};

}  // namespace QuarnSoftware::Dunmarch::AI
