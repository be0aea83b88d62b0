#pragma once
// Gives its object a random orientation and spin each time it is enabled, then spins it every
// frame. RotationAxes scales each axis (0 leaves it alone); the spin is in degrees per frame,
// whatever the frame's length.

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace QuarnSoftware::Dunmarch::Utility {

class RandomObjectRotator : public engine::Component {
    DUNMARCH_COMPONENT(RandomObjectRotator)
public:
    engine::Vec3 RotationAxes{1, 1, 1};
    // Degrees per frame, the most any axis spins.
    float MaxRotationPerFrame = 1;
    // Degrees per frame, drawn when enabled.
    engine::Vec3 RotationSpeed{0};

protected:
    void OnEnabled() override;
    void OnFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
