/*
 * Decides where a chasing enemy should go. The constructor takes a snapshot of the chaser, and
 * Move picks a new destination once the target has moved far enough.
 */
#include "enemies/FollowTargetData.h"

#include "enemies/NavMeshAgentFollowTarget.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI {

FollowTargetData::FollowTargetData(const NavMeshAgentFollowTarget& chaser) {
    // Without a target, TargetPosition and LastPosition both stay zero, so Move sees a distance of
    // 0 and leaves the record alone.
    if (engine::GameObject* target = chaser.FollowTarget.Get()) {
        const FollowTargetData& stored = chaser.followTargetData;
        TargetPosition = target->GetTransform().Position();
        LastPosition = stored.LastPosition;
        MoveTarget = stored.MoveTarget;
        IsRanged = stored.IsRanged;
        HasLineOfSight = stored.HasLineOfSight;
        AttackRadius = stored.AttackRadius;
    }
    Position = chaser.GetTransform().Position();
    MinMoveDistance = 0.25f;
}

void FollowTargetData::Move() {
    // Target movement of exactly 0.25 is still ignored; 0.3 leads to a new choice.
    if (engine::math::Distance(TargetPosition, LastPosition) <= MinMoveDistance)
        return;
    if (IsRanged)
        MoveRanged();
    else
        MoveMelee();
}

void FollowTargetData::MoveMelee() {
    LastPosition = TargetPosition;
    MoveTarget = TargetPosition;
}

void FollowTargetData::MoveRanged() {
    // In sight and in range, the enemy's own position becomes the destination, so it stands and
    // shoots: with AttackRadius 7 it holds at distance 6 and approaches at 8.
    if (HasLineOfSight && engine::math::Distance(Position, TargetPosition) <= AttackRadius) {
        MoveTarget = Position;
        LastPosition = TargetPosition;
        return;
    }
    MoveTarget = TargetPosition;
    LastPosition = TargetPosition;
}

}  // namespace QuarnSoftware::Dunmarch::AI
