#pragma once
// Marks geometry that feeds the navigation mesh build: a box or a triangle mesh, placed by the
// object's transform (position, rotation and scale). Sources are read when the mesh is built
// (scene activation or NavigationSystem::Rebuild); moving one afterwards changes nothing until the
// next build.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

enum class NavMeshSourceShape {
    Box,   // a box of Size centred on the transform
    Mesh,  // Vertices and Indices in the object's local space
};

class NavMeshSource : public Component {
    DUNMARCH_COMPONENT(NavMeshSource)

public:
    NavMeshSourceShape Shape = NavMeshSourceShape::Box;
    // Full extents of the box in local units.
    Vec3 Size{1};
    std::vector<Vec3> Vertices;
    // Three per triangle, into Vertices. A triangle faces up (and can be walked on) when it runs
    // clockwise seen from above, that is when (v1 - v0) x (v2 - v0) points up.
    std::vector<int> Indices;
    // Area index (kNavAreaWalkable by default). kNavAreaNotWalkable makes the geometry an obstacle
    // that carves a hole in whatever lies below it.
    int Area = 0;

    // World-space triangles of the source, appended as vertex triples. False (with an error naming
    // the object) when the mesh data is malformed; nothing is appended then.
    bool AppendTriangles(std::vector<Vec3>& corners) const;
    // World-space corners of the box (empty for a mesh source).
    std::vector<Vec3> BoxCorners() const;

private:
    bool AppendUnorientedTriangles(std::vector<Vec3>& corners) const;
};

}  // namespace engine
