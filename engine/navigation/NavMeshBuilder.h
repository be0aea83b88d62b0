#pragma once
// Turns gathered geometry into a Detour navigation mesh for one agent type (Recast pipeline).
//
// The mesh is solo: one tile covering the bounds of every source. Cell size is a third of the
// agent radius (clamped to 0.05..0.5 m), cell height half of that; the surface is eroded by the
// agent radius, steps up to maxClimb are joined and slopes steeper than maxSlope dropped. Regions
// smaller than 1 square metre that touch nothing else are removed. Off-mesh links of the agent
// type become off-mesh connections whose user id is the link's index in the input.

#include <memory>
#include <string>

#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshTypes.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
public:
    // Null, with the reason in error, when the input has no walkable surface or a step fails.
    static NavMeshPtr Build(const NavMeshInput& input, const NavAgentType& type, std::string& error);
};

}  // namespace engine
