#pragma once
// The chaser of a ranged enemy: it stops where it can shoot the target (the registry's jobs hold
// it once it has a line of sight within AttackDistance) and turns to face the target there.

#include "enemies/NavMeshAgentFollowTarget.h"

namespace QuarnSoftware::Dunmarch::AI {

class NavMeshAgentFollowTargetAtDistance : public NavMeshAgentFollowTarget {
    DUNMARCH_COMPONENT(NavMeshAgentFollowTargetAtDistance)
public:
    // Metres; the spawners set it from the configuration's RangeDistance.
    float AttackDistance = 7;
    // Metres; from the configuration, used by development drawings only.
    float TargetDistance = 7;
    // Metres added to the ranged attack radius's search distance.
    float RadiusLienency = 0.5f;
    engine::Vec3 TargetPosition{0};

    // The base set-up, then the ranged attack radius gets AttackDistance and the record is ranged.
    void SetupFromScriptableObject(const EnemyScriptableObject& Enemy) override;

protected:
    // Two waits per cycle: update the target, then steer and face the target when holding.
    engine::Routine MoveAgent() override;

private:
    void FaceTargetWhenHolding();
};

}  // namespace QuarnSoftware::Dunmarch::AI
