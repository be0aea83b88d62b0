/*
 * Lowers the movement speed and brings it back over time. BaseMoveSpeed, taken at creation, is the
 * reference for both, and ActiveCoroutine lets a new slow or regain stop the one under way.
 */
#include "player/SlowableMovement.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& SlowableMovement::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SlowableMovement, BasePlayerMovement>("SlowableMovement", [](auto& t) {
            t.Field("MoveSpeedRegenerationSpeed", &SlowableMovement::MoveSpeedRegenerationSpeed)
                .Field("RegainSpeedDelay", &SlowableMovement::RegainSpeedDelay)
                .Field("RegainSpeedInitialDelay", &SlowableMovement::RegainSpeedInitialDelay);
        });
    return type;
}

void SlowableMovement::OnCreate() {
    BasePlayerMovement::OnCreate();
    BaseMoveSpeed = MoveSpeed;
}

void SlowableMovement::GetSlowed(float MoveSpeedReduction, bool RegenerateSpeed) {
    // Stopped even when no regeneration is wanted; an older routine would otherwise keep raising
    // the reduced speed.
    StopRoutine(ActiveCoroutine);
    ActiveCoroutine = {};
    MoveSpeed = (1 - MoveSpeedReduction) * BaseMoveSpeed;
    if (RegenerateSpeed)
        this->RegenerateSpeed();
}

void SlowableMovement::RegenerateSpeed() {
    StopRoutine(ActiveCoroutine);
    ActiveCoroutine = StartRoutine(RegainSpeed());
}

// With a base of 5 and a slow to 4.5, the default steps give 4.65, 4.8, 4.95 and 5.1, then the
// loop ends after about 2.4 s.
engine::Routine SlowableMovement::RegainSpeed() {
    // No clamp: the last step may leave the speed up to one step above the base.
    while (MoveSpeed <= BaseMoveSpeed) {
        co_await engine::wait::Seconds{RegainSpeedInitialDelay};
        MoveSpeed += MoveSpeedRegenerationSpeed;
        co_await engine::wait::Seconds{RegainSpeedDelay};
    }
}

}  // namespace QuarnSoftware::Dunmarch
