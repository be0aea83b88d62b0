#pragma once
// Walks an agent between designer-placed points: scene events write MoveToTargetIndex, and every
// AiUpdateInterval seconds a changed index sends the agent to that point once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"

namespace QuarnSoftware::Dunmarch::AI {

class NavMeshAgentMover : public engine::Component {
    DUNMARCH_COMPONENT(NavMeshAgentMover)
public:
    engine::Handle<engine::NavMeshAgent> Agent;
    // Seconds between checks of the index.
    float AiUpdateInterval = 0.1f;
    std::vector<engine::Handle<engine::GameObject>> Targets;
    int MoveToTargetIndex = 0;
    int LastMoveTarget = -1;

protected:
    void OnCreate() override;

private:
    engine::Routine MoveLoop();
    void MoveToIndex(int index);
};

}  // namespace QuarnSoftware::Dunmarch::AI
