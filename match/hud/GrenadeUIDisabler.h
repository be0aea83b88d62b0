#pragma once
// Hides the grenade display when grenades are not available in this match: unless the power-up
// "Grenade" is both unlocked and equipped, its object is deactivated when created.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::UI {

class GrenadeUIDisabler : public engine::Component {
    DUNMARCH_COMPONENT(GrenadeUIDisabler)
protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
