#pragma once
// Damages every attackable inside its trigger once a second (boss clouds and webs). The first pass
// runs when enabled; one that enters just after a pass waits up to a second for its first damage.
// Switched off, it deals nothing until it is enabled again (the Spider toggles its web this way).

#include <vector>

#include "core/Pausable.h"
#include "engine/core/Handle.h"
#include "player/Attackable.h"

namespace QuarnSoftware::Dunmarch::AI {

class ConstantAreaDamage : public Dunmarch::Utility::Pausable {
    DUNMARCH_COMPONENT(ConstantAreaDamage)
public:
    // In entering order; one entry per entry, without a duplicate check.
    std::vector<engine::Handle<Dunmarch::Attackable>> Attackables;
    // Set by the owner.
    int DamagePerSecond = 0;
    int i = 0;

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual engine::Routine DealDamage();

private:
    engine::RoutineHandle m_DamageRoutine;
};

}  // namespace QuarnSoftware::Dunmarch::AI
