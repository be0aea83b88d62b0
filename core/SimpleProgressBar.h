#pragma once
// The game's animated fill bar (in-match health, enemies and time left, multi-kill, levels, gun
// statistics, assignments). It shows a value in 0..1 as the fill of a filled image and moves to a
// new value over AnimationTime seconds in steps of 1/AnimationFPS s, then calls every OnCompleted
// subscriber in subscription order. A new SetProgress restarts from the fill reached; Reset ends an
// animation without the event. Subscribers may start a new animation from the event.
//
// Unlike the toolkit's QuarnSoftware::UI::Utility::SimpleProgressBar it has no overridable
// operations and keeps no value of its own: the image's fill is the value.

#include <functional>
#include <string>

#include "core/ProgressBarSupport.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::UI {

class SimpleProgressBar : public engine::Component {
    DUNMARCH_COMPONENT(SimpleProgressBar)
public:
    using Completed = std::function<void()>;

    engine::Handle<engine::Image> ProgressBarImage;
    engine::FillMethod FillMethod = engine::FillMethod::Horizontal;
    int AnimationFPS = 30;
    // Seconds.
    float AnimationTime = 0.5f;
    // Called when an animation reaches its target (not when it is stopped early).
    engine::Event<> OnCompleted;
    std::string OutOfRangeProgressMessage =
        "Progress outside of the range of 0-1 is invalid. Unexpected results may occur.";

    // Animates from the current fill to progress; a value outside 0..1 is logged and used (the
    // image keeps its fill within 0..1).
    void SetProgress(float Progress);
    // Shows progress at once; a running animation goes on and overwrites it at its next step.
    void SetProgressImmediate(float Progress);
    void AnimateFromZero(float Progress);
    // Stops any animation and shows 0.
    void Reset();

    // The image's fill; 0 without an image.
    float Fill() const;

protected:
    void OnCreate() override;

private:
    engine::Routine AnimateProgress();
    void SetFill(float fill);

    BarAnimation m_Animation;
    // Seconds between steps; made once, when the bar is created.
    float m_Wait = 1.0f / 30;
    bool m_WarnedNoImage = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI
