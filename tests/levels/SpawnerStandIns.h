#pragma once
// The spawners the level scenes fill with their areas, and the registration of every type the
// level scenes use.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "match/BossSpawner.h"
#include "match/RoundSpawner.h"

namespace levels_test {

using RoundSpawner = QuarnSoftware::Dunmarch::RoundSpawner;

using BossSpawner = QuarnSoftware::Dunmarch::BossSpawner;

// Registers every type the level scenes use (idempotent).
void RegisterLevelSceneTypes();

}  // namespace levels_test
