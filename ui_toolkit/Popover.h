#pragma once
// A small box shown and hidden by its animator's "FadeIn" and "FadeOut" triggers; each trigger is
// set only on a real change of visibility.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::UI {

class Popover : public engine::Component {
    DUNMARCH_COMPONENT(Popover)
public:
    // Taken from the popover's own object at start.
    engine::Handle<engine::Animator> Animator;
    bool IsVisible = false;

    void Show();
    void Hide();
    void Toggle();

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::UI
