/*
 * Polls an index from a routine started at creation and turns a change into one SetDestination
 * call. LastMoveTarget defaults to -1 and MoveToTargetIndex to 0, so with those defaults the first
 * pass already sends the agent to the first point.
 */
#include "enemies/NavMeshAgentMover.h"

#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::AI {

void NavMeshAgentMover::OnCreate() {
    if (!Agent)
        Agent = GetGameObject().GetComponent<engine::NavMeshAgent>();
    StartRoutine(MoveLoop());
}

engine::Routine NavMeshAgentMover::MoveLoop() {
    while (true) {
        if (MoveToTargetIndex != LastMoveTarget)
            MoveToIndex(MoveToTargetIndex);
        // Recorded even when the move failed. A bad index is therefore warned about once instead
        // of every 0.1 s, and it is tried again only after the index has changed to something
        // else.
        LastMoveTarget = MoveToTargetIndex;
        co_await engine::wait::Seconds{AiUpdateInterval};
    }
}

// The range tests come before the handle test, which would otherwise read outside the list. A
// valid point is also passed over, without a warning, while the agent is disabled or off the mesh.
void NavMeshAgentMover::MoveToIndex(int index) {
    // An index outside the list is a designer mistake; the agent keeps its destination.
    if (index < 0 || index >= static_cast<int>(Targets.size()) || !Targets[index]) {
        engine::Log::Warning("NavMeshAgentMover on " + Name() + " has no target at index " +
                             std::to_string(index));
        return;
    }
    engine::NavMeshAgent* agent = Agent.Get();
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->SetDestination(Targets[index]->GetTransform().Position());
}

const engine::TypeInfo& NavMeshAgentMover::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NavMeshAgentMover, engine::Component>("NavMeshAgentMover", [](auto& t) {
            t.Field("Agent", &NavMeshAgentMover::Agent);
            t.Field("AiUpdateInterval", &NavMeshAgentMover::AiUpdateInterval);
            t.Field("Targets", &NavMeshAgentMover::Targets);
            t.Field("MoveToTargetIndex", &NavMeshAgentMover::MoveToTargetIndex);
            t.Field("LastMoveTarget", &NavMeshAgentMover::LastMoveTarget);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
