/*
 * Keeps a self-renewing chain of delayed calls going: OnStart schedules the first, and each
 * Animate fires the trigger and schedules the next. The animator that the chain drives is looked
 * up once, in OnCreate.
 */
#include "core/DelayedAnimationPlayer.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& DelayedAnimationPlayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<DelayedAnimationPlayer, engine::Component>(
            "DelayedAnimationPlayer", [](auto& t) {
                t.Field("TriggerName", &DelayedAnimationPlayer::TriggerName)
                    .Field("MinDelay", &DelayedAnimationPlayer::MinDelay)
                    .Field("MaxDelay", &DelayedAnimationPlayer::MaxDelay)
                    .Field("AnimateMethodName", &DelayedAnimationPlayer::AnimateMethodName)
                    .Method("Animate", &DelayedAnimationPlayer::Animate);
            });
    return type;
}

void DelayedAnimationPlayer::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

void DelayedAnimationPlayer::OnStart() {
    ScheduleNext();
}

void DelayedAnimationPlayer::Animate() {
    // A missing animator only skips the trigger; the next call is still scheduled, so the chain
    // does not break.
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(TriggerName);
    ScheduleNext();
}

void DelayedAnimationPlayer::ScheduleNext() {
    Delay = engine::Random::Shared().Range(MinDelay, MaxDelay);
    // The lambda calls Animate whatever AnimateMethodName holds, so changing that name does not
    // select another method.
    Invoke(AnimateMethodName, Delay, [this] { Animate(); });
}

}  // namespace QuarnSoftware::Dunmarch::Utility
