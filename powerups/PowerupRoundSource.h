#pragma once
// What the power-up management asks of the match's round controller, which lives in a folder above
// this one and implements this class.

#include <vector>

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Powerups {

class PowerupRoundSource : public engine::Component {
    DUNMARCH_COMPONENT(PowerupRoundSource)
public:
    // The players of the match's scoring, in order; the first one receives used power-ups.
    virtual std::vector<Dunmarch::Player*> PowerupPlayers() = 0;
    // HealthMultiplier of the current difficulty multiplier (linear or curve) at the current round.
    virtual float CurrentHealthMultiplier() = 0;

protected:
    PowerupRoundSource() = default;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
