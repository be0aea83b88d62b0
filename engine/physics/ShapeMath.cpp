/*
 * Finds the nearest point of a segment, triangle, sphere, box or capsule to a given point, using
 * no state beyond the arguments. The capsule combines the segment and sphere functions, and the
 * triangle falls back to the segment when its area vanishes.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::shape {

float MaxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

Vec3 ClosestPointOnSegment(const Vec3& point, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // Coincident ends would divide by zero below.
    if (lengthSquared <= 0)
        return a;
    // Clamping holds the result between the ends: for a segment from x = 0 to x = 4 and a point at
    // x = 6, t is 24 / 16 = 1.5, cut to 1, which gives b.
    float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Region tests over the triangle's Voronoi regions (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc is the unnormalised weight of c; zero or less puts p on or beyond edge ab. With ab 4 long
    // and p projecting 1 from a, d1 = 4 and d3 = -12, so the fraction is 4 / 16 = 0.25.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denominator = va + vb + vc;
    if (denominator == 0)
        return ClosestPointOnSegment(p, a, b);  // degenerate triangle
    // No vertex or edge region matched, so p projects inside the face and the weights of b and c
    // place it there.
    float v = vb / denominator, w = vc / denominator;
    return a + ab * v + ac * w;
}

Vec3 ClosestPointInSphere(const Vec3& point, float radius) {
    float distance = glm::length(point);
    if (distance <= radius)
        return point;
    return point * (radius / distance);
}

Vec3 ClosestPointInBox(const Vec3& point, const Vec3& halfExtents) {
    return glm::clamp(point, -halfExtents, halfExtents);
}

Vec3 ClosestPointInCapsule(const Vec3& point, float radius, float halfSegment, int axis) {
    Vec3 end(0);
    end[axis] = halfSegment;
    // For radius 1, half segment 2 along y and point (3, 5, 0), the segment gives (0, 2, 0) and
    // the sphere step adds about (0.71, 0.71, 0).
    Vec3 onSegment = ClosestPointOnSegment(point, -end, end);
    return onSegment + ClosestPointInSphere(point - onSegment, radius);
}

}  // namespace engine::shape
