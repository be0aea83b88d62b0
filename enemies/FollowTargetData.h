#pragma once
// One enemy's chase record: where the enemy and its target stand, and the destination chosen for
// the agent. The registry's movement jobs copy records by value into job arrays, run Move on worker
// threads and copy the results back into the chasers; Move touches nothing but the record.

#include "engine/core/MathUtil.h"

namespace QuarnSoftware::Dunmarch::AI {

class NavMeshAgentFollowTarget;

struct FollowTargetData {
    engine::Vec3 Position{0};
    engine::Vec3 TargetPosition{0};
    // Metres the target must move before a new destination is chosen.
    float MinMoveDistance = 0.25f;
    bool IsRanged = false;
    // Metres: the ranged attack distance.
    float AttackRadius = 1;
    bool HasLineOfSight = false;
    // The target position at which the destination was last chosen.
    engine::Vec3 LastPosition{0};
    engine::Vec3 MoveTarget{0};

    FollowTargetData() = default;
    // From the chaser: current positions plus its stored record's destination state. Without a
    // target the positions are zero and the record is a melee one with AttackRadius 1.
    explicit FollowTargetData(const NavMeshAgentFollowTarget& chaser);

    void Move();
    void MoveMelee();
    void MoveRanged();
};

}  // namespace QuarnSoftware::Dunmarch::AI
