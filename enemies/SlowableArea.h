#pragma once
// Slows whatever stands in its trigger: entering and every physics step inside slow the Slowable,
// leaving lets it regain speed at once, and switching the area off releases everything listed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "player/Slowable.h"

namespace QuarnSoftware::Dunmarch::AI {

class SlowableArea : public engine::Component {
    DUNMARCH_COMPONENT(SlowableArea)
public:
    // Fraction of speed taken away.
    float SlowAmount = 0.5f;
    std::vector<engine::Handle<Dunmarch::Slowable>> Slowables;

    SlowableArea() { Slowables.reserve(5); }

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerStaying(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

protected:
    void OnDisabled() override;

private:
    bool IsListed(const Dunmarch::Slowable& slowable) const;
};

}  // namespace QuarnSoftware::Dunmarch::AI
