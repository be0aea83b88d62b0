#pragma once
// The ranged radius of a boss: the enemy ranged radius (target check every 0.33 s within its radius
// + the chaser's leniency, line of sight, the boss kept upright) without bullets of its own. An
// attack is handed to the boss (BaseBoss::DoAttack); stopping returns the boss to CHASE.

#include "enemies/RangeAttackRadius.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BaseBoss;

class BossRangedAttackRadius : public AI::RangeAttackRadius {
    DUNMARCH_COMPONENT(BossRangedAttackRadius)
public:
    // The boss among the parents, taken when created.
    engine::Handle<BaseBoss> Boss;

    // When a victim is known: Boss.DoAttack().
    void Attack() override;
    void StopAttacking() override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
