/*
 * Plays the zoom-in of the daily login toast on the animator of its own object. OnCreate looks
 * that animator up once and keeps the handle, and Animate, which scene events can call by name,
 * fires the trigger on it.
 */
#include "online/DailyLoginRewardNotification.h"

#include "engine/core/GameObject.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

const engine::TypeInfo& DailyLoginRewardNotification::StaticType() {
    using N = DailyLoginRewardNotification;
    // Animator has no entry in this table; OnCreate fills it.
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<N, engine::Component>(
        "DailyLoginRewardNotification",
        [](auto& t) { t.Field("Text", &N::Text).Field("Image", &N::Image).Method("Animate", &N::Animate); });
    return type;
}

void DailyLoginRewardNotification::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

void DailyLoginRewardNotification::Animate() {
    QuarnSoftware::UI::Utility::SetTrigger(Animator, QuarnSoftware::UI::Utility::UIAnimationConstants::ZOOM_IN);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
