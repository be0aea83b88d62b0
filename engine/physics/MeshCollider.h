#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh: level geometry and other surfaces that never join a rigid body's shape (a
// mesh collider under a rigid body moves with it but is not pushed by the solver). Triangles are
// front-facing on the side from which their corners run clockwise (normal = (b - a) x (c - a)),
// and a mirroring scale keeps them facing the mirrored way; rays never hit a back face.
class MeshCollider final : public Collider {
    DUNMARCH_COMPONENT(MeshCollider)

public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices)
        : Vertices(std::move(vertices)), Indices(std::move(indices)) {}

    // Positions in the object's local space (offset by Center, scaled with the object).
    std::vector<Vec3> Vertices;
    // Three corner indices per triangle. Triangles with an index outside Vertices are dropped with a
    // warning; a mesh without any valid triangle takes no part in physics.
    std::vector<int> Indices;

    // Replaces the mesh; needed for the change to reach a collider already in the physics world.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    bool IsValidTriangle(int triangle) const;

    Vec3 ClosestPointInFrame(const Vec3& point, const Vec3& scale) const override;
    Aabb BoundsInFrame(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    ShapeKey GetShapeKey(const Vec3& scale) const override;
    bool IsConvex() const override { return false; }

private:
    std::uint32_t m_Version = 0;
};

}  // namespace engine
