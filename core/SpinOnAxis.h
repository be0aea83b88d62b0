#pragma once
// Spins its object about SpinAxis (in its own space) at Speed degrees per second, in physics steps.

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace QuarnSoftware::Dunmarch::Utility {

class SpinOnAxis : public engine::Component {
    DUNMARCH_COMPONENT(SpinOnAxis)
public:
    // A zero axis spins nothing.
    engine::Vec3 SpinAxis{0};
    // Degrees per second.
    float Speed = 0;

protected:
    void OnPhysicsStep() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
