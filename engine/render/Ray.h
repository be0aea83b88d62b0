#pragma once
// A half-line in world space, as answered by cameras for a screen point.

#include "engine/core/MathUtil.h"

namespace engine {

struct Ray {
    Vec3 Origin{0};
    // Unit length when made by a camera.
    Vec3 Direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
