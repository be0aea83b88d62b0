/*
 * Tracks visibility in one flag and turns changes of it into fade triggers. Show and Hide test the
 * flag, set the trigger and then flip it, while Toggle picks between them. Call them after
 * OnStart, which finds the animator and resets the flag to hidden.
 */
#include "ui_toolkit/Popover.h"

#include "engine/core/GameObject.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::UI {

const engine::TypeInfo& Popover::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Popover, engine::Component>("Popover", [](auto& t) {
            t.Method("Show", &Popover::Show)
                .Method("Hide", &Popover::Hide)
                .Method("Toggle", &Popover::Toggle);
        });
    return type;
}

void Popover::OnStart() {
    IsVisible = false;
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

void Popover::Show() {
    // Show, Show, Hide sets FadeIn once and FadeOut once.
    if (IsVisible)
        return;
    Utility::SetTrigger(Animator, Utility::UIAnimationConstants::FADE_IN);
    IsVisible = true;
}

void Popover::Hide() {
    if (!IsVisible)
        return;
    Utility::SetTrigger(Animator, Utility::UIAnimationConstants::FADE_OUT);
    IsVisible = false;
}

void Popover::Toggle() {
    if (IsVisible)
        Hide();
    else
        Show();
}

}  // namespace QuarnSoftware::UI
