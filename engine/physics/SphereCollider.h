#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere about the collider's centre. The world radius is Radius times the largest absolute
// component of the object's world scale.
class SphereCollider final : public Collider {
    DUNMARCH_COMPONENT(SphereCollider)

public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : Radius(radius) {}

    // Metres; a negative value counts as its magnitude.
    float Radius = 0.5f;

    float WorldRadius(const Vec3& scale) const;

    Vec3 ClosestPointInFrame(const Vec3& point, const Vec3& scale) const override;
    Aabb BoundsInFrame(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    ShapeKey GetShapeKey(const Vec3& scale) const override;
};

}  // namespace engine
