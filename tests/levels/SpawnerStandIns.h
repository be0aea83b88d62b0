#pragma once
// A test-only stand-in for the boss spawner, whose scene field the level scenes fill (its areas):
// same type name and field name as the game's component will have; no behaviour. Registered only
// when the registry has no type of that name yet. The round controller is the game's own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "match/RoundSpawner.h"

namespace levels_test {

using RoundSpawner = QuarnSoftware::Dunmarch::RoundSpawner;

class BossSpawner : public engine::Component {
    DUNMARCH_COMPONENT(BossSpawner)
public:
    std::vector<engine::Handle<engine::Collider>> SpawnAreas;
};

// Registers every type the level scenes use, and the stand-in (idempotent).
void RegisterLevelSceneTypes();

}  // namespace levels_test
