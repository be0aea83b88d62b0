#pragma once
// The collider the Ghoul charges with, on a child object that is active only during a charge. Its trigger
// contacts go to the Ghoul (Ghoul::OnChargeContact), which decides whether the charge ends.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class Ghoul;

class ChargeCollider : public engine::Component {
    DUNMARCH_COMPONENT(ChargeCollider)
public:
    // The Ghoul among the parents when left empty.
    engine::Handle<Bosses::Ghoul> Ghoul;

    void OnTriggerEntered(engine::Collider& other) override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
