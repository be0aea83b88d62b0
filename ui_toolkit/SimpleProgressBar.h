#pragma once
// The toolkit's animated fill bar (enemy and boss health, countdowns of adds and timed disables).
// It shows a value in 0..1 as the fill of a filled image, keeps the value shown in Progress, and
// moves to a new value over AnimationTime seconds in steps of 1/AnimationFPS s; at the end it raises
// OnCompleted. A new SetProgress restarts from the fill reached; Reset and StopAnimation end an
// animation without the event. Listeners may start a new animation from the event.
//
// Derived bars change what a step shows through OnProgressShown (TextUpdatingProgressBar writes
// the value as text there).

#include <string>

#include "core/ProgressBarSupport.h"
#include "core/ProgressDisplay.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::UI::Utility {

class SimpleProgressBar : public ProgressDisplay {
    DUNMARCH_COMPONENT(SimpleProgressBar)
public:
    engine::Handle<engine::Image> ProgressBarImage;
    engine::FillMethod FillMethod = engine::FillMethod::Horizontal;
    int AnimationFPS = 30;
    // Seconds.
    float AnimationTime = 0.5f;
    // Raised when an animation reaches its target (not when it is stopped early). Listeners may be
    // replaced by code.
    engine::Event<> OnCompleted;
    // The value last shown.
    float Progress = 0;
    // {0} is the value asked for.
    std::string OutOfRangeProgressMessage =
        "Progress {0} outside of the range of 0-1 is invalid. Unexpected results may occur.";

    // Animates from the current fill to progress; a value outside 0..1 is logged and used (the
    // image keeps its fill within 0..1).
    void SetProgress(float progress) override;
    // Shows progress at once; a running animation goes on and overwrites it at its next step.
    virtual void SetProgressImmediate(float progress);
    virtual void AnimateFromZero(float progress);
    // Stops any animation and shows 0.
    void Reset();
    void StopAnimation() override;
    void SetAnimationDuration(float seconds) override { AnimationTime = seconds; }

    // The image's fill; 0 without an image.
    float Fill() const;

protected:
    void OnCreate() override;
    virtual engine::Routine AnimateProgress();
    // After every fill change of an animation step and of SetProgressImmediate.
    virtual void OnProgressShown() {}
    void SetFill(float fill);

private:
    Dunmarch::UI::BarAnimation m_Animation;
    // Seconds between steps of the running animation.
    float m_Wait = 0;
    bool m_WarnedNoImage = false;
};

}  // namespace QuarnSoftware::UI::Utility
