#pragma once
// Closest-point geometry of the collider shapes, in a shape's own frame (centred at the origin).

#include "engine/core/MathUtil.h"

namespace engine::shape {

float MaxAbs(const Vec3& v);
Vec3 ClosestPointOnSegment(const Vec3& point, const Vec3& a, const Vec3& b);
Vec3 ClosestPointOnTriangle(const Vec3& point, const Vec3& a, const Vec3& b, const Vec3& c);
// Each returns the point itself when it lies inside.
Vec3 ClosestPointInSphere(const Vec3& point, float radius);
Vec3 ClosestPointInBox(const Vec3& point, const Vec3& halfExtents);
// A capsule along `axis` (0 x, 1 y, 2 z): a segment of half length halfSegment, swept by radius.
Vec3 ClosestPointInCapsule(const Vec3& point, float radius, float halfSegment, int axis);

}  // namespace engine::shape
