#pragma once
// Passes a slow to the player's movement scheme of this device: touch on mobile devices, the
// gamepad on consoles or with the controller setting on, else keyboard and mouse.

#include "engine/core/Handle.h"
#include "player/Slowable.h"

namespace QuarnSoftware::Dunmarch {

class Player;
class SlowableMovement;

class SlowablePlayer : public Slowable {
    DUNMARCH_COMPONENT(SlowablePlayer)
public:
    engine::Handle<Dunmarch::Player> Player;

    void GetSlowed(float MovespeedReductionPercent, bool AutoRegenerateSpeed) override;
    void RegainSpeed() override;

    // The scheme a slow goes to, or nullptr when the player or that scheme is missing.
    SlowableMovement* ActiveScheme() const;
};

}  // namespace QuarnSoftware::Dunmarch
