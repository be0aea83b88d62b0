/*
 * Replaces the base chase loop with one that waits twice per cycle, so at the default interval of
 * 0.1 s a full cycle takes 0.2 s. The first half publishes the target's position, and the second
 * steers to the resulting MoveTarget and turns the enemy. AttackDistance must hold its final value
 * before set-up, which copies it to both the attack radius and the record.
 */
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"

#include "enemies/RangeAttackRadius.h"

namespace QuarnSoftware::Dunmarch::AI {

void NavMeshAgentFollowTargetAtDistance::SetupFromScriptableObject(const EnemyScriptableObject& Enemy) {
    // The base call rebuilds followTargetData, so the ranged values below would be lost if they
    // were set before it.
    NavMeshAgentFollowTarget::SetupFromScriptableObject(Enemy);
    if (auto* radius = GetGameObject().GetComponentInChildren<RangeAttackRadius>(true))
        radius->Radius = AttackDistance;
    followTargetData.IsRanged = true;
    followTargetData.AttackRadius = AttackDistance;
}

engine::Routine NavMeshAgentFollowTargetAtDistance::MoveAgent() {
    while (GetGameObject().ActiveInHierarchy()) {
        if (IsGamePaused()) {
            SetAgentEnabled(false);
            co_await engine::wait::Seconds{AiUpdateInterval};
            continue;
        }
        // The qualified name is needed because this class has a field called TargetPosition that
        // hides the base method.
        followTargetData.TargetPosition = NavMeshAgentFollowTarget::TargetPosition();
        SetAgentEnabled(true);
        // Gives the movement jobs time to choose a MoveTarget from the position just written.
        co_await engine::wait::Seconds{AiUpdateInterval};
        if (engine::math::Distance(followTargetData.MoveTarget, GetTransform().Position()) >
            DESTINATION_TOLERANCE)
            SendAgentTo(followTargetData.MoveTarget);
        FaceTargetWhenHolding();
        co_await engine::wait::Seconds{AiUpdateInterval};
    }
}

// Holding means having a line of sight and standing less than 0.25 m from MoveTarget; in other
// cases the facing is left alone.
void NavMeshAgentFollowTargetAtDistance::FaceTargetWhenHolding() {
    if (!followTargetData.HasLineOfSight)
        return;
    if (engine::math::Distance(GetTransform().Position(), followTargetData.MoveTarget) >=
        DESTINATION_TOLERANCE)
        return;
    GetTransform().LookAt(NavMeshAgentFollowTarget::TargetPosition());
}

const engine::TypeInfo& NavMeshAgentFollowTargetAtDistance::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NavMeshAgentFollowTargetAtDistance, NavMeshAgentFollowTarget>(
            "NavMeshAgentFollowTargetAtDistance", [](auto& t) {
                t.Field("AttackDistance", &NavMeshAgentFollowTargetAtDistance::AttackDistance);
                t.Field("TargetDistance", &NavMeshAgentFollowTargetAtDistance::TargetDistance);
                t.Field("RadiusLienency", &NavMeshAgentFollowTargetAtDistance::RadiusLienency);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
