#pragma once
// Drops its object FallSpeed metres Smoothness times a second until ground of LayerMask lies within
// Distance below its base (a ray from half of Height above the base, Distance + Height / 2 long).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FallToFloor : public engine::Component {
    DUNMARCH_COMPONENT(FallToFloor)
public:
    // Metres per step.
    float FallSpeed = 0.1f;
    // Steps per second.
    int Smoothness = 15;
    float Distance = 1;
    float Height = 1;
    std::uint32_t LayerMask = 0;
    engine::RaycastHit Hits[1];

protected:
    void OnStart() override;

private:
    engine::Routine Fall();
    // False when the ray finds ground, or when there is no physics to ask.
    bool AboveGround();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
