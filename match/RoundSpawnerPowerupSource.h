#pragma once
// The round controller as the power-ups see it: the players of the match's scoring and the health
// factor of the current round. A separate component because the round controller is already a
// Pausable; it sits on the round controller's object.

#include "engine/core/Handle.h"
#include "powerups/PowerupRoundSource.h"

namespace QuarnSoftware::Dunmarch {

class RoundSpawner;

class RoundSpawnerPowerupSource : public Powerups::PowerupRoundSource {
    DUNMARCH_COMPONENT(RoundSpawnerPowerupSource)
public:
    // The round controller on the same object when left empty.
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;

    std::vector<Dunmarch::Player*> PowerupPlayers() override;
    // 0 before a recipe was applied.
    float CurrentHealthMultiplier() override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch
