#pragma once
// Trigger writes on an animator that may be missing: widgets and pages without animations skip the
// trigger and go on with the rest of their work.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::UI::Utility {

void SetTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name);
void ResetTrigger(const engine::Handle<engine::Animator>& animator, std::string_view name);

}  // namespace QuarnSoftware::UI::Utility
