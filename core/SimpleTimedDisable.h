#pragma once
// Deactivates its object DisableTime seconds after each enable. Knows nothing of pauses.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Utility {

class SimpleTimedDisable : public engine::Component {
    DUNMARCH_COMPONENT(SimpleTimedDisable)
public:
    // Seconds.
    float DisableTime = 10;

    virtual void Disable();
    // Cancels the pending calls and counts again from DisableTime.
    virtual void Reset();

protected:
    void OnEnabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
