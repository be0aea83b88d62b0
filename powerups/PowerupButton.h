#pragma once
// An in-match button that uses one power-up. The buttons live in a folder above this one and derive
// from this class, so that the scene's PowerupManager can remove those of power-ups not equipped.

#include <string>

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class PowerupButton : public engine::Component {
    DUNMARCH_COMPONENT(PowerupButton)
public:
    virtual std::string ButtonPowerupName() const = 0;

protected:
    PowerupButton() = default;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
