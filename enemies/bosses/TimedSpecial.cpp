#include "enemies/bosses/TimedSpecial.h"

#include <algorithm>

#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void TimedSpecial::Arm(engine::Component& owner, float delay, std::function<void()> call) {
    ExpectedTime = owner.GetWorld().Time().Now() + delay;
    owner.Invoke(MethodName, delay, std::move(call));
}

void TimedSpecial::Cancel(engine::Component& owner) const {
    owner.CancelInvoke(MethodName);
}

void TimedSpecial::Resume(Dunmarch::Utility::Pausable& owner, std::function<void()> call) {
    const float now = owner.GetWorld().Time().Now();
    // The time left when the pause began; the pause began PauseDuration seconds ago.
    const float remaining = std::max(RemainingAt(now - owner.PauseDuration), 0.0f);
    owner.CancelInvoke(MethodName);
    Arm(owner, remaining, std::move(call));
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
