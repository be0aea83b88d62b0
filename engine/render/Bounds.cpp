/*
 * Tests and grows boxes by turning centre and extents into corners and back again. ToWorld relies
 * on Encapsulate to gather the transformed corners.
 */
#include "engine/render/Bounds.h"

#include "engine/core/Transform.h"

namespace engine {

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 min = Min(), max = Max();
    // Points on a face count as inside.
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
           point.z <= max.z;
}

void Bounds::Encapsulate(const Vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::ToWorld(const Transform& transform) const {
    const Vec3 min = Min(), max = Max();
    // Starts from a real corner, since a default box would pull the world origin into the result.
    Bounds world{transform.TransformPoint(min), Vec3(0)};
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit picks one axis: corner 5 (binary 101) takes max x, min y and max z.
        const Vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                         (corner & 4) ? max.z : min.z);
        world.Encapsulate(transform.TransformPoint(local));
    }
    return world;
}

}  // namespace engine
