/*
 * Reduces a capsule to a world radius, half the distance between its cap centres and an axis.
 * Nearest point, bounds, Bullet shape and key are all computed from these three values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

const TypeInfo& CapsuleCollider::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<CapsuleCollider, Collider>("CapsuleCollider", [](auto& t) {
            t.Field("Radius", &CapsuleCollider::Radius);
            t.Field("Height", &CapsuleCollider::Height);
            t.Field("Direction", &CapsuleCollider::Direction);
        });
    return type;
}

// Other methods index vectors with this result rather than with Direction, which may be out of
// range.
int CapsuleCollider::Axis() const {
    return Direction >= 0 && Direction <= 2 ? Direction : 1;
}

float CapsuleCollider::WorldRadius(const Vec3& scale) const {
    int axis = Axis();
    // The two remaining axes are found by wrapping round: for axis 1 they are 2 and 0.
    float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    return std::abs(Radius) * across;
}

float CapsuleCollider::WorldHalfSegment(const Vec3& scale) const {
    float height = std::abs(Height * scale[Axis()]);
    // Radius 0.5 and height 2 give 1 - 0.5 = 0.5. Height 0.5 would give -0.25, which is clamped to
    // 0 and leaves a sphere.
    return std::max(0.0f, height * 0.5f - WorldRadius(scale));
}

Vec3 CapsuleCollider::ClosestPointInFrame(const Vec3& point, const Vec3& scale) const {
    return shape::ClosestPointInCapsule(point, WorldRadius(scale), WorldHalfSegment(scale), Axis());
}

Aabb CapsuleCollider::BoundsInFrame(const Vec3& scale) const {
    Vec3 extents(WorldRadius(scale));
    // Starts from the sphere's box and lengthens it along the axis: radius 0.5 and half segment
    // 0.5 along y give (0.5, 1, 0.5).
    extents[Axis()] += WorldHalfSegment(scale);
    return Aabb{-extents, extents};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    if (Direction != Axis()) {
        Log::Warning("CapsuleCollider on '" + Name() + "' has direction " + std::to_string(Direction) +
                     "; it runs along y");
    }
    float radius = WorldRadius(scale);
    // Bullet's capsule height is the distance between the cap centres, without the caps.
    float segment = WorldHalfSegment(scale) * 2;
    if (!CheckFinite(Vec3(radius, segment, 0)))
        return nullptr;
    switch (Axis()) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, segment);
        default:
            return std::make_unique<btCapsuleShape>(radius, segment);
    }
}

ShapeKey CapsuleCollider::GetShapeKey(const Vec3& scale) const {
    // The axis is part of the key because turning the capsule can leave both sizes unchanged and
    // still needs another shape.
    return {WorldRadius(scale), WorldHalfSegment(scale), static_cast<float>(Axis()), 0};
}

}  // namespace engine
