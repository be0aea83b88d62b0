/*
 * Plays and resets one star by setting named triggers on its animator, and turns the end of the
 * animation into an event. Both requests go through one helper that does nothing when the object
 * has no animator.
 */
#include "match/hud/RoundGradeStar.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& RoundGradeStar::StaticType() {
    using S = RoundGradeStar;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<S, engine::Component>("RoundGradeStar", [](auto& t) {
            // Nothing in this class calls AnimationCompleted: the animation reaches it by this
            // registered name, so the string has to match what the animation uses.
            t.Method("Animate", &S::Animate)
                .Method("Reset", &S::Reset)
                .Method("AnimationCompleted", &S::AnimationCompleted);
        });
    return type;
}

void RoundGradeStar::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

void RoundGradeStar::Animate() {
    Trigger(ANIMATE);
}

void RoundGradeStar::Reset() {
    Trigger(RESET);
}

void RoundGradeStar::AnimationCompleted() {
    if (!OnAnimationComplete.IsEmpty())
        OnAnimationComplete.Invoke();
}

void RoundGradeStar::Trigger(const char* name) {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(name);
}

}  // namespace QuarnSoftware::Dunmarch::UI
