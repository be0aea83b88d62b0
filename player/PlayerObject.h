#pragma once
// Marker on the player's body: pickups, fading triggers and enemies reach the player through it.

#include "core/PlayerBody.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {

class Player;

class PlayerObject : public PlayerBody {
    DUNMARCH_COMPONENT(PlayerObject)
public:
    engine::Handle<Dunmarch::Player> Player;
};

}  // namespace QuarnSoftware::Dunmarch
