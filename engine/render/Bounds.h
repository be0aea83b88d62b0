#pragma once
// Axis-aligned box by centre and half extents (renderer and mesh bounds).

#include "engine/core/MathUtil.h"

namespace engine {

class Transform;

struct Bounds {
    Vec3 Center{0};
    Vec3 Extents{0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }
    bool Contains(const Vec3& point) const;
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);
    // The axis-aligned box around this box carried from the transform's local space to world space.
    Bounds ToWorld(const Transform& transform) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
