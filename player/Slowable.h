#pragma once
// The target of slowing effects (slowing areas, the Mummy's attacks). SlowablePlayer implements it
// for the player; the enemies have their own.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch {

class Slowable : public engine::Component {
    DUNMARCH_COMPONENT(Slowable)
public:
    // MovespeedReductionPercent is a fraction: 0.5 halves the speed.
    virtual void GetSlowed(float MovespeedReductionPercent, bool AutoRegenerateSpeed) = 0;
    virtual void RegainSpeed() = 0;

protected:
    Slowable() = default;
};

}  // namespace QuarnSoftware::Dunmarch
