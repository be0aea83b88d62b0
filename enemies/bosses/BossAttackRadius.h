#pragma once
// The melee radius of a boss: the enemy melee radius, except that an attack is handed to the boss
// (BaseBoss::DoAttack; the boss damages through its animation events) and stopping returns the
// boss to CHASE while the victim stays known.

#include "enemies/AttackRadius.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BaseBoss;

class BossAttackRadius : public AI::AttackRadius {
    DUNMARCH_COMPONENT(BossAttackRadius)
public:
    // The boss among the parents, taken when created.
    engine::Handle<BaseBoss> Boss;

    // When a victim is known: Boss.DoAttack().
    void Attack() override;
    // Ends the attack loop and pending "TryAttack" calls; the boss goes back to CHASE.
    void StopAttacking() override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
