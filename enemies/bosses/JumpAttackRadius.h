#pragma once
// A boss melee radius that also leaps at a victim out of melee reach (the Spider, the Vampire).
// Every 0.1 s while its object is active it checks the victim's distance: farther than
// MeleeAttackDistance sends the boss back to CHASE and, once JumpCooldown has passed since the last
// melee attack with a clear line towards the victim, the boss jumps (Enemy::DoJumpAttack) and
// "EndJumpAttack" clears the jump 0.75 s later; within reach it attacks at the boss's AttackRate.
// The jump does not set LastAttackTime: its cool-down counts from the last melee attack.

#include <array>
#include <string>

#include "enemies/bosses/BossAttackRadius.h"
#include "engine/physics/PhysicsTypes.h"

namespace QuarnSoftware::Dunmarch::AI {

class JumpAttackRadius : public Bosses::BossAttackRadius {
    DUNMARCH_COMPONENT(JumpAttackRadius)
public:
    static constexpr int MAX_LINE_OF_SIGHT_HITS = 10;
    // Seconds from a jump to the delayed "EndJumpAttack".
    static constexpr float JUMP_ATTACK_DURATION = 0.75f;
    // Seconds between distance checks.
    static constexpr float DISTANCE_CHECK_INTERVAL = 0.1f;
    // Metres; the radius of the line-of-sight sphere cast.
    static constexpr float LINE_OF_SIGHT_RADIUS = 0.33f;

    // Metres.
    float MeleeAttackDistance = 2;
    // Metres; length of the line-of-sight cast.
    float JumpRange = 8;
    // Seconds after the last melee attack before a jump.
    float JumpCooldown = 10;
    engine::RoutineHandle DistanceCheckCoroutine;
    bool IsJumpAttacking = false;
    std::string EndJumpAttackMethodName = "EndJumpAttack";
    int Hits = 0;
    std::array<engine::RaycastHit, MAX_LINE_OF_SIGHT_HITS> RaycastHitResults{};
    std::uint32_t LineOfSightMask = 0;

    // Clears IsJumpAttacking; the delayed "EndJumpAttack" and the Vampire's jump event call it.
    void EndJumpAttack();
    void TryAttack() override;
    void OnTriggerEntered(engine::Collider& other) override;
    // The nearest attackable along the boss's forward direction is nearer than anything else.
    bool HasLineOfSight();

protected:
    void OnCreate() override;
    void OnEnabled() override;

private:
    void RestartDistanceCheck();
    engine::Routine CheckDistance();
    // Metres from the boss to the victim; a large value without one.
    float VictimDistance() const;
};

}  // namespace QuarnSoftware::Dunmarch::AI
