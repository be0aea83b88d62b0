#pragma once
// A pooled object that puts itself back under its pool's object and deactivates DisableTime
// seconds after each enable, then goes back to the pool. Without a pool on the object or above it,
// it is destroyed instead (with a warning naming it).

#include "core/PoolableObject.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

class TimedDisable : public PoolableObject {
    DUNMARCH_COMPONENT(TimedDisable)
public:
    // Seconds; 0 when the template does not set it (the object then lasts one frame).
    float DisableTime = 0;

    void Disable();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
