#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box about the collider's centre, along the object's axes; Size is scaled by the object's world
// scale per axis.
class BoxCollider final : public Collider {
    DUNMARCH_COMPONENT(BoxCollider)

public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size) : Size(size) {}

    // Full edge lengths in metres; negative components count as their magnitude.
    Vec3 Size{1};

    Vec3 WorldHalfExtents(const Vec3& scale) const;

    Vec3 ClosestPointInFrame(const Vec3& point, const Vec3& scale) const override;
    Aabb BoundsInFrame(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    ShapeKey GetShapeKey(const Vec3& scale) const override;
};

}  // namespace engine
