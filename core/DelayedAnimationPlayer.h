#pragma once
// Sets TriggerName on its animator at random intervals between MinDelay and MaxDelay seconds, from
// its start for as long as it lives; one delayed call (AnimateMethodName) is pending at a time.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class DelayedAnimationPlayer : public engine::Component {
    DUNMARCH_COMPONENT(DelayedAnimationPlayer)
public:
    // Taken from its own object when created.
    engine::Handle<engine::Animator> Animator;
    std::string TriggerName;
    // Seconds.
    float MinDelay = 0;
    float MaxDelay = 0;
    // The delay drawn last.
    float Delay = 0;
    std::string AnimateMethodName = "Animate";

    void Animate();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ScheduleNext();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
