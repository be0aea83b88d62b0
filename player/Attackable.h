#pragma once
// The target of enemy attacks, enemy bullets and boss skills.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch {

class Attackable : public engine::Component {
    DUNMARCH_COMPONENT(Attackable)
public:
    virtual void TakeDamage(int Damage) = 0;

protected:
    Attackable() = default;
};

}  // namespace QuarnSoftware::Dunmarch
