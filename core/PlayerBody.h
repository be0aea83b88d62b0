#pragma once
// What core's scene helpers recognise the player by: the marker on the player's body object. The
// player's PlayerObject (player/) implements it; core cannot see the player folder.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch {

class PlayerBody : public engine::Component {
    DUNMARCH_COMPONENT(PlayerBody)
protected:
    PlayerBody() = default;
};

}  // namespace QuarnSoftware::Dunmarch
