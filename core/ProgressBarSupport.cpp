/*
 * Drives a progress bar's fill over time and moves that fill to and from an image. AnimateFill
 * starts the BarAnimation, then repeatedly hands the fill computed by ProgressAt to the show
 * callback until the end time is reached. The image helpers look their handle up on each call and
 * cope with a missing image.
 */
#include "core/ProgressBarSupport.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::UI {

float ProgressAt(float starting, float target, float endTime, float animationTime, float now) {
    // The time left, as a share of the duration, is taken from 1. Going from 0.2 to 0.8 over 2
    // seconds with 0.5 seconds left, done is 0.75 and the fill 0.65.
    const float done = std::clamp(1.0f - (endTime - now) / animationTime, 0.0f, 1.0f);
    return starting + (target - starting) * done;
}

float StepSeconds(int framesPerSecond, const std::string& barName) {
    if (framesPerSecond >= 1)
        return 1.0f / static_cast<float>(framesPerSecond);
    engine::Log::Warning("Progress bar " + barName + " has AnimationFPS " + std::to_string(framesPerSecond) +
                         "; it must be positive. Stepping every frame instead");
    return 0.0f;
}

engine::Routine AnimateFill(const engine::GameTime& time, BarAnimation& animation, float animationTime,
                            float wait, std::function<void(float)> show, std::function<void()> completed) {
    animation.Start(time.Now(), animationTime);
    // With an animationTime of 0 the end is already reached, so the loop and its division by the
    // duration are skipped.
    while (animation.Running(time.Now())) {
        show(animation.FillAt(time.Now()));
        co_await engine::wait::Seconds{wait};
    }
    // The last pass of the loop runs before the end time, so the exact target is still to be shown
    // before completion is reported.
    show(animation.Target());
    completed();
}

void WarnIfOutOfRange(float progress, const std::string& message, bool fillValue) {
    if (progress > 1 || progress < 0)
        engine::Log::Warning(fillValue ? engine::Format(message, progress) : message);
}

void PrepareFilledImage(const engine::Handle<engine::Image>& image, engine::FillMethod method) {
    if (engine::Image* target = image.Get()) {
        target->SetImageType(engine::ImageType::Filled);
        target->SetFillMethod(method);
    }
}

float ReadFill(const engine::Handle<engine::Image>& image) {
    const engine::Image* target = image.Get();
    return target ? target->FillAmount() : 0.0f;
}

void WriteFill(const engine::Handle<engine::Image>& image, float fill, const std::string& barName,
               bool& warnedNoImage) {
    if (engine::Image* target = image.Get()) {
        target->SetFillAmount(fill);
    } else if (!warnedNoImage) {
        warnedNoImage = true;
        engine::Log::Warning("Progress bar " + barName + " has no ProgressBarImage; it shows nothing");
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
