#pragma once
// Random points inside the spawn areas of a level. A generator answers for the collider types it
// knows (exact type); the spawners ask their generators in order and take the first that applies.

#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {
class Collider;
}

namespace QuarnSoftware::Dunmarch::AI::Utility {

class ColliderPointGenerator {
public:
    virtual ~ColliderPointGenerator() = default;
    virtual bool Applies(const engine::Collider& Type) const = 0;
    virtual engine::Vec3 Generate(const engine::Collider& Collider) const = 0;
};

// A point of the box's extent around the object's world position; the box's centre offset,
// rotation and scale are not applied.
class BoxColliderPointGenerator final : public ColliderPointGenerator {
public:
    bool Applies(const engine::Collider& Type) const override;
    engine::Vec3 Generate(const engine::Collider& Collider) const override;
};

// A point on the segment between two random vertices of the mesh, in the mesh's own coordinates
// (the object's transform is not applied). The zero vector for a mesh without vertices.
class MeshColliderPointGenerator final : public ColliderPointGenerator {
public:
    bool Applies(const engine::Collider& Type) const override;
    engine::Vec3 Generate(const engine::Collider& Collider) const override;
};

// The point of the first generator that applies to the collider; without one, the warning every
// spawner logs and the zero vector.
engine::Vec3 GeneratePointIn(const std::vector<std::shared_ptr<ColliderPointGenerator>>& generators,
                             const engine::Collider& collider);

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
