#pragma once
// What core components ask of the toolkit's animated progress bar
// (QuarnSoftware::UI::Utility::SimpleProgressBar, in ui_toolkit, which builds on core). A timed
// disable shows its time left through it without depending on the toolkit.

#include "engine/core/Component.h"

namespace QuarnSoftware::UI::Utility {

class ProgressDisplay : public engine::Component {
    DUNMARCH_COMPONENT(ProgressDisplay)
public:
    // Animates from the shown value to progress (0..1).
    virtual void SetProgress(float progress) = 0;
    // Ends a running animation where it stands, without its completion event.
    virtual void StopAnimation() = 0;
    // Seconds the following animations take.
    virtual void SetAnimationDuration(float seconds) = 0;

protected:
    ProgressDisplay() = default;
};

}  // namespace QuarnSoftware::UI::Utility
