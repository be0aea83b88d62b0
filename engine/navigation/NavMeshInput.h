#pragma once
// The geometry one navigation build reads, gathered from the NavMeshSource and NavMeshLink
// components of the world's active scene. Sources count when enabled on active objects; links
// count whatever their state (they are opened and closed later without a rebuild).

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/navigation/NavMeshLink.h"

namespace engine {

class World;

struct NavMeshInput {
    // Convex footprint (x, z) of an obstacle box, with its vertical extent; walkable ground inside
    // it between minY and maxY is removed.
    struct Carve {
        std::vector<Vec2> footprint;
        float minY = 0;
        float maxY = 0;
    };
    struct Link {
        Vec3 start{0};
        Vec3 end{0};
        float width = 0;
        bool bidirectional = true;
        int area = 0;
        int agentTypeId = 0;
        Handle<NavMeshLink> component;
        std::string name;
    };

    // Three corners per triangle, world space.
    std::vector<Vec3> corners;
    // Area index per triangle (kNavAreaNotWalkable for obstacles).
    std::vector<int> areas;
    std::vector<Carve> carves;
    std::vector<Link> links;
    int sourceCount = 0;

    static NavMeshInput Gather(World& world);

    int TriangleCount() const { return static_cast<int>(areas.size()); }
    // World bounds of the triangles and link end points; false when there is nothing.
    bool Bounds(Vec3& min, Vec3& max) const;
};

// Convex hull of points in the plane, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace engine
