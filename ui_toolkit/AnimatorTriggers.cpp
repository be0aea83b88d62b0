/*
 * Both functions resolve the handle at the call and pass the trigger name to the animator found,
 * or do nothing when there is none.
 */
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::UI::Utility {

void SetTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* target = animator.Get())
        target->SetTrigger(name);
}

void ResetTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name) {
    if (engine::Animator* target = animator.Get())
        target->ResetTrigger(name);
}

}  // namespace QuarnSoftware::UI::Utility
