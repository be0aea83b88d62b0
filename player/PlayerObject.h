#pragma once
// Marker on the player's body: pickups, fading triggers and enemies reach the player through it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {

class Player;

class PlayerObject : public engine::Component {
    DUNMARCH_COMPONENT(PlayerObject)
public:
    engine::Handle<Dunmarch::Player> Player;
};

}  // namespace QuarnSoftware::Dunmarch
