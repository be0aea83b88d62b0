/*
 * Box tests with inclusive limits: a point on a face is contained, and boxes that merely share a
 * face, edge or corner intersect.
 */
#include "engine/physics/PhysicsTypes.h"

namespace engine {

bool Aabb::Contains(const Vec3& point) const {
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
           point.z <= max.z;
}

bool Aabb::Intersects(const Aabb& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

}  // namespace engine
