#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule about the collider's centre along one of the object's axes. Height is the whole length
// including both caps; a height below twice the radius makes a sphere. The world radius takes the
// larger scale of the two other axes, the height the scale of its own axis.
class CapsuleCollider final : public Collider {
    DUNMARCH_COMPONENT(CapsuleCollider)

public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : Radius(radius), Height(height), Direction(direction) {}

    float Radius = 0.5f;
    float Height = 2;
    // 0 x, 1 y, 2 z; another value is logged and counts as y.
    int Direction = 1;

    int Axis() const;
    float WorldRadius(const Vec3& scale) const;
    // Half the distance between the centres of the two caps.
    float WorldHalfSegment(const Vec3& scale) const;

    Vec3 ClosestPointInFrame(const Vec3& point, const Vec3& scale) const override;
    Aabb BoundsInFrame(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    ShapeKey GetShapeKey(const Vec3& scale) const override;
};

}  // namespace engine
