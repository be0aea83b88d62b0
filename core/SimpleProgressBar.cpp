/*
 * Drives the fill of one image, either at once or through a routine that steps towards a target.
 * SetProgress aims m_Animation from the fill now shown and starts AnimateProgress, whose steps
 * write through SetFill and whose end invokes OnCompleted. OnCreate sets up the image and the step
 * time that these animations use.
 */
#include "core/SimpleProgressBar.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& SimpleProgressBar::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SimpleProgressBar, engine::Component>(
        "QuarnSoftware::Dunmarch::UI::SimpleProgressBar", [](auto& t) {
            t.Field("ProgressBarImage", &SimpleProgressBar::ProgressBarImage)
                .Field("FillMethod", &SimpleProgressBar::FillMethod)
                .Field("AnimationFPS", &SimpleProgressBar::AnimationFPS)
                .Field("AnimationTime", &SimpleProgressBar::AnimationTime)
                .Field("OutOfRangeProgressMessage", &SimpleProgressBar::OutOfRangeProgressMessage)
                .Method("SetProgress", &SimpleProgressBar::SetProgress)
                .Method("SetProgressImmediate", &SimpleProgressBar::SetProgressImmediate)
                .Method("AnimateFromZero", &SimpleProgressBar::AnimateFromZero)
                .Method("Reset", &SimpleProgressBar::Reset);
        });
    return type;
}

void SimpleProgressBar::OnCreate() {
    PrepareFilledImage(ProgressBarImage, FillMethod);
    m_Wait = StepSeconds(AnimationFPS, Name());
}

float SimpleProgressBar::Fill() const {
    return ReadFill(ProgressBarImage);
}

void SimpleProgressBar::SetFill(float fill) {
    WriteFill(ProgressBarImage, fill, Name(), m_WarnedNoImage);
}

void SimpleProgressBar::SetProgress(float Progress) {
    WarnIfOutOfRange(Progress, OutOfRangeProgressMessage, false);
    // Only one routine may drive the fill: two would overwrite each other's steps, and each would
    // report its own completion.
    StopAllRoutines();
    m_Animation.Aim(Fill(), Progress);
    StartRoutine(AnimateProgress());
}

engine::Routine SimpleProgressBar::AnimateProgress() {
    // The step time was fixed at creation, so a later change of AnimationFPS has no effect here,
    // while AnimationTime is taken from the field at each start.
    return AnimateFill(
        GetWorld().Time(), m_Animation, AnimationTime, m_Wait, [this](float fill) { SetFill(fill); },
        [this] { OnCompleted.Invoke(); });
}

void SimpleProgressBar::SetProgressImmediate(float Progress) {
    WarnIfOutOfRange(Progress, OutOfRangeProgressMessage, false);
    SetFill(Progress);
}

void SimpleProgressBar::AnimateFromZero(float Progress) {
    // SetProgress starts from the fill it reads back, so zero is written first: with 0.4 shown,
    // AnimateFromZero(0.7) runs from 0 to 0.7.
    SetFill(0);
    SetProgress(Progress);
}

void SimpleProgressBar::Reset() {
    StopAllRoutines();
    SetFill(0);
}

}  // namespace QuarnSoftware::Dunmarch::UI
