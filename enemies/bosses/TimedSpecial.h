#pragma once
// One timed special of a boss: a delayed call by method name whose due time is kept, so that a
// pause can cancel it and the resume re-arm it with the time that was left when the pause began.
//
//   Arm(owner, delay, call)      ExpectedTime = now + delay; delayed call MethodName after delay
//   Cancel(owner)                cancels the pending calls of MethodName (the due time stays)
//   Resume(owner, call)          after owner's pause: delayed call after ExpectedTime - pause start,
//                                ExpectedTime moved to now + that time
//
// A due time already past when the pause began re-arms for the next frame.

#include <functional>
#include <string>

#include "core/Pausable.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class TimedSpecial {
public:
    explicit TimedSpecial(std::string methodName) : MethodName(std::move(methodName)) {}

    std::string MethodName;
    // Game time the call is due; 0 before the first arming.
    float ExpectedTime = 0;

    void Arm(engine::Component& owner, float delay, std::function<void()> call);
    void Cancel(engine::Component& owner) const;
    // Uses owner.StartPauseTime and PauseDuration; call after Pausable::OnResume.
    void Resume(Dunmarch::Utility::Pausable& owner, std::function<void()> call);
    // Seconds left of the countdown at game time `at`.
    float RemainingAt(float at) const { return ExpectedTime - at; }
    bool IsPending(const engine::Component& owner) const { return owner.IsInvoking(MethodName); }
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
