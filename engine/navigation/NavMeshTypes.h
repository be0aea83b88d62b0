#pragma once
// Value types of the navigation queries: agent types, areas, sample and ray results, paths and the
// triangulation of a built mesh.

#include "engine/base/FieldTable.h"
#include <limits>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

// Area indices. A polygon of area a passes an area mask m when bit a of m is set. Areas 0..15 can
// be used; higher values are refused when the mesh is built.
inline constexpr int kNavAreaWalkable = 0;
// Geometry of this area is an obstacle: it blocks agents and cuts a hole in the mesh below it.
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaJump = 2;
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavAllAreas = -1;

// Size and climbing ability of a kind of agent. Every registered type gets its own mesh.
struct NavAgentType {
    int id = 0;
    std::string name;
    float radius = 0.5f;     // metres
    float height = 2.0f;     // metres
    float maxClimb = 0.4f;   // highest step, metres
    float maxSlope = 45.0f;  // degrees

    // Designer fields "Id", "Name", "Radius", "Height", "MaxClimb", "MaxSlope".
    static const TypeInfo& StaticType();
};

struct NavMeshHit {
    Vec3 position{0};
    // Wall normal for a ray that was blocked; zero otherwise.
    Vec3 normal{0};
    float distance = std::numeric_limits<float>::infinity();
    // Area index of the polygon that was hit; -1 without a hit.
    int area = -1;
    bool hit = false;
};

enum class NavMeshPathStatus {
    Complete,  // ends at the requested target
    Partial,   // ends at the reachable point nearest the target
    Invalid,   // no path
};

struct NavMeshPath {
    // From the start to the end of the path, both included.
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

// The walkable polygons of a mesh as triangles (off-mesh links are not included).
struct NavMeshTriangulation {
    std::vector<Vec3> vertices;
    // Three per triangle, into vertices.
    std::vector<int> indices;
    // One area index per triangle.
    std::vector<int> areas;
};

enum class NavObstacleAvoidance {
    None,
    Low,
    Medium,
    Good,
    High,
};

}  // namespace engine
