#pragma once
// A movement speed that slowing reduces and that recovers step by step: while MoveSpeed is at or
// below BaseMoveSpeed, wait 0.5 s, add 0.15, wait 0.1 s. At most one regain routine runs.

#include "engine/core/Routine.h"
#include "player/BasePlayerMovement.h"

namespace QuarnSoftware::Dunmarch {

class SlowableMovement : public BasePlayerMovement {
    DUNMARCH_COMPONENT(SlowableMovement)
public:
    // MoveSpeed at creation.
    float BaseMoveSpeed = 0;
    float MoveSpeedRegenerationSpeed = 0.15f;
    // Seconds.
    float RegainSpeedDelay = 0.1f;
    float RegainSpeedInitialDelay = 0.5f;
    engine::RoutineHandle ActiveCoroutine;

    // A new slow replaces the old one: MoveSpeed = (1 - MoveSpeedReduction) * BaseMoveSpeed.
    void GetSlowed(float MoveSpeedReduction, bool RegenerateSpeed);
    void RegenerateSpeed();

protected:
    SlowableMovement() = default;
    void OnCreate() override;

private:
    engine::Routine RegainSpeed();
};

}  // namespace QuarnSoftware::Dunmarch
