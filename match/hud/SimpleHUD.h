#pragma once
// References of a minimal in-match display, for scenes; no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {
class Player;
class PlayerHealth;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::AI {
class NavMeshAgentSpawner;
}

namespace QuarnSoftware::Dunmarch::UI {

class SimpleHUD : public engine::Component {
    DUNMARCH_COMPONENT(SimpleHUD)
public:
    engine::Handle<RoundSpawner> Spawner;
    engine::Handle<PlayerHealth> Health;
    engine::Handle<AI::NavMeshAgentSpawner> AgentSpawner;
    engine::Handle<Dunmarch::Player> Player;
};

}  // namespace QuarnSoftware::Dunmarch::UI
