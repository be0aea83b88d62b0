#pragma once
// Deactivates its object when the player's body enters its trigger.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Utility {

class DisableOnPlayerEnter : public engine::Component {
    DUNMARCH_COMPONENT(DisableOnPlayerEnter)
public:
    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
