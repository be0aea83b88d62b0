/*
 * Derives a box's bounds, nearest point, Bullet shape and shape key from one value, the scaled
 * half extents, so that they agree.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/base/JsonMath.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

const TypeInfo& BoxCollider::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<BoxCollider, Collider>(
        "BoxCollider", [](auto& t) { t.Field("Size", &BoxCollider::Size); });
    return type;
}

Vec3 BoxCollider::WorldHalfExtents(const Vec3& scale) const {
    // The magnitude is taken after scaling, so mirrored objects work too: Size (2, 1, -4) with
    // scale (1, -3, 0.5) gives (1, 1.5, 1).
    return glm::abs(Size * scale) * 0.5f;
}

Vec3 BoxCollider::ClosestPointInFrame(const Vec3& point, const Vec3& scale) const {
    return shape::ClosestPointInBox(point, WorldHalfExtents(scale));
}

Aabb BoxCollider::BoundsInFrame(const Vec3& scale) const {
    Vec3 extents = WorldHalfExtents(scale);
    return Aabb{-extents, extents};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    Vec3 extents = WorldHalfExtents(scale);
    if (!CheckFinite(extents))
        return nullptr;
    // btBoxShape expects half extents, not full edge lengths.
    return std::make_unique<btBoxShape>(detail::ToBt(extents));
}

ShapeKey BoxCollider::GetShapeKey(const Vec3& scale) const {
    Vec3 extents = WorldHalfExtents(scale);
    // Flipping the sign of a scale leaves the key unchanged, so it calls for no new shape.
    return {extents.x, extents.y, extents.z, 0};
}

}  // namespace engine
