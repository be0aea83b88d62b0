/*
 * Describes a sphere to the physics code. WorldRadius folds the scale into one number, and the
 * closest point, bounds, Bullet shape and key are all derived from it, so they agree with each
 * other.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/ShapeMath.h"

namespace engine {

const TypeInfo& SphereCollider::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<SphereCollider, Collider>(
        "SphereCollider", [](auto& t) { t.Field("Radius", &SphereCollider::Radius); });
    return type;
}

float SphereCollider::WorldRadius(const Vec3& scale) const {
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::abs(Radius) * shape::MaxAbs(scale);
}

Vec3 SphereCollider::ClosestPointInFrame(const Vec3& point, const Vec3& scale) const {
    return shape::ClosestPointInSphere(point, WorldRadius(scale));
}

Aabb SphereCollider::BoundsInFrame(const Vec3& scale) const {
    Vec3 extents(WorldRadius(scale));
    return Aabb{-extents, extents};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    // A radius that fails the check yields no shape, so callers must handle null.
    if (!CheckFinite(Vec3(WorldRadius(scale))))
        return nullptr;
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

ShapeKey SphereCollider::GetShapeKey(const Vec3& scale) const {
    // Scales with the same largest component share a key: (1, 2, 1) and (2, 2, 2) produce equal
    // radii.
    return {WorldRadius(scale), 0, 0, 0};
}

}  // namespace engine
