#pragma once
// Test-only stand-ins for the two match components whose scene fields the level scenes fill: the
// round controller's ordered spawn areas and links, and the boss spawner's areas. Same type names
// and field names as the game's components; no behaviour. Registered only when the registry has
// no type of that name yet.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/physics/Collider.h"

namespace levels_test {

class RoundSpawner : public engine::Component {
    DUNMARCH_COMPONENT(RoundSpawner)
public:
    std::vector<engine::Handle<engine::Collider>> CorrectlyOrderedSpawnAreas;
    std::vector<engine::Handle<engine::NavMeshLink>> NavMeshLinks;
};

class BossSpawner : public engine::Component {
    DUNMARCH_COMPONENT(BossSpawner)
public:
    std::vector<engine::Handle<engine::Collider>> SpawnAreas;
};

// Registers the engine's and core's scene types and the stand-ins (idempotent).
void RegisterLevelSceneTypes();

}  // namespace levels_test
