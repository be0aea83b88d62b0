#pragma once
// What the round pickups share: the walkable mesh of the default agent type as triangles, and the
// free-space test of a point against the layers "Default" and "GOTerrain".

#include <span>

#include "core/NavMeshTriangulation.h"
#include "core/Utils.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {

// "Default" and "GOTerrain".
int PickupLayerMask();
// The default agent type's mesh; empty without a navigation system.
Utility::NavMeshTriangulation LevelTriangulation(engine::World& world);
// Counts colliders of the mask within the radius into hits; 0 (everything free) without physics.
Utility::Utils::OverlapQuery FreeSpaceQuery(engine::World& world, std::span<engine::Collider*> hits);
// The warning of a pass that found no free point.
void WarnNoFreeLocation(int mask, float radius);

}  // namespace QuarnSoftware::Dunmarch
