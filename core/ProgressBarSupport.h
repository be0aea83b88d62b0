#pragma once
// What both animated progress bars share (the toolkit's and the game's): the arithmetic of a step
// and the filled image they draw into.

#include <functional>
#include <string>

#include "engine/core/GameTime.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::UI {

// The fill of an animation from starting to target that ends at endTime after animationTime
// seconds, at game time now: linear, with the fraction done kept within 0..1.
float ProgressAt(float starting, float target, float endTime, float animationTime, float now);

// Seconds between two steps: 1 / framesPerSecond. A rate below 1 cannot be honoured; the bar then
// steps every frame, after a warning naming it.
float StepSeconds(int framesPerSecond, const std::string& barName);

// A value outside 0..1 is logged (and still used): the toolkit bar fills the "{0}" of its text with
// the value (fillValue), the game bar logs its text unchanged.
void WarnIfOutOfRange(float progress, const std::string& message, bool fillValue);

// The running animation of a bar: where it started, where it goes and when it ends.
class BarAnimation {
public:
    // Aims the next animation from the fill shown now to target.
    void Aim(float starting, float target) {
        m_StartingProgress = starting;
        m_TargetProgress = target;
    }
    // The first step: the animation ends animationTime seconds after now.
    void Start(float now, float animationTime) {
        m_EndTime = now + animationTime;
        m_Duration = animationTime;
    }
    bool Running(float now) const { return now < m_EndTime; }
    float FillAt(float now) const {
        return ProgressAt(m_StartingProgress, m_TargetProgress, m_EndTime, m_Duration, now);
    }
    float Target() const { return m_TargetProgress; }

private:
    float m_StartingProgress = 0;
    float m_TargetProgress = 0;
    // Game time at which the running animation ends.
    float m_EndTime = 0;
    // Seconds.
    float m_Duration = 0;
};

// The animation routine of both bars. First step: the animation starts (it ends AnimationTime
// seconds later); then, while it runs, show(fill of this step) and a wait of `wait` seconds; at the
// end show(target) and completed(). The animation lives in the bar, which outlives the routine.
engine::Routine AnimateFill(const engine::GameTime& time, BarAnimation& animation, float animationTime,
                            float wait, std::function<void(float)> show, std::function<void()> completed);

// Switches the image (when there is one) to the filled kind with the given method.
void PrepareFilledImage(const engine::Handle<engine::Image>& image, engine::FillMethod method);
// The image's fill; 0 without an image.
float ReadFill(const engine::Handle<engine::Image>& image);
// Without an image, warns once per bar (warnedNoImage remembers it) and shows nothing.
void WriteFill(const engine::Handle<engine::Image>& image, float fill, const std::string& barName,
               bool& warnedNoImage);

}  // namespace QuarnSoftware::Dunmarch::UI
