/*
 * Drives an image's fill either at once or through a routine that moves it in steps. SetProgress
 * records start and target in m_Animation and starts AnimateProgress, whose step callback writes
 * the fill, copies it to Progress and calls OnProgressShown. SetProgressImmediate does the same
 * work without a routine.
 */
#include "ui_toolkit/SimpleProgressBar.h"

#include "core/ProgressBarSupport.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace QuarnSoftware::UI::Utility {

using Dunmarch::UI::PrepareFilledImage;
using Dunmarch::UI::ReadFill;
using Dunmarch::UI::StepSeconds;
using Dunmarch::UI::WarnIfOutOfRange;
using Dunmarch::UI::WriteFill;

const engine::TypeInfo& SimpleProgressBar::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SimpleProgressBar, ProgressDisplay>(
        "QuarnSoftware::UI::Utility::SimpleProgressBar", [](auto& t) {
            t.Field("ProgressBarImage", &SimpleProgressBar::ProgressBarImage)
                .Field("FillMethod", &SimpleProgressBar::FillMethod)
                .Field("AnimationFPS", &SimpleProgressBar::AnimationFPS)
                .Field("AnimationTime", &SimpleProgressBar::AnimationTime)
                .Field("Progress", &SimpleProgressBar::Progress)
                .Field("OutOfRangeProgressMessage", &SimpleProgressBar::OutOfRangeProgressMessage)
                .Method("SetProgress", &SimpleProgressBar::SetProgress)
                .Method("SetProgressImmediate", &SimpleProgressBar::SetProgressImmediate)
                .Method("AnimateFromZero", &SimpleProgressBar::AnimateFromZero)
                .Method("Reset", &SimpleProgressBar::Reset)
                .Method("StopAnimation", &SimpleProgressBar::StopAnimation);
        });
    return type;
}

void SimpleProgressBar::OnCreate() {
    PrepareFilledImage(ProgressBarImage, FillMethod);
}

float SimpleProgressBar::Fill() const {
    return ReadFill(ProgressBarImage);
}

void SimpleProgressBar::SetFill(float fill) {
    WriteFill(ProgressBarImage, fill, Name(), m_WarnedNoImage);
}

void SimpleProgressBar::SetProgress(float progress) {
    WarnIfOutOfRange(progress, OutOfRangeProgressMessage, true);
    // The old routine must end before the new aim is set; otherwise two routines would write the
    // same fill. The start is read from the image, so a bar stopped at 0.4 on its way to 1 moves
    // on from 0.4.
    StopAllRoutines();
    m_Animation.Aim(Fill(), progress);
    StartRoutine(AnimateProgress());
}

engine::Routine SimpleProgressBar::AnimateProgress() {
    m_Wait = StepSeconds(AnimationFPS, Name());
    return Dunmarch::UI::AnimateFill(
        GetWorld().Time(), m_Animation, AnimationTime, m_Wait,
        [this](float fill) {
            SetFill(fill);
            // Read back from the image, so Progress holds the fill really shown: a target of 1.2
            // ends as 1. SetProgressImmediate stores the 1.2 as given.
            Progress = Fill();
            OnProgressShown();
        },
        [this] { OnCompleted.Invoke(); });
}

void SimpleProgressBar::SetProgressImmediate(float progress) {
    WarnIfOutOfRange(progress, OutOfRangeProgressMessage, true);
    SetFill(progress);
    Progress = progress;
    OnProgressShown();
}

void SimpleProgressBar::AnimateFromZero(float progress) {
    // SetProgress takes its start from the fill, so the fill has to be 0 before that call.
    SetFill(0);
    Progress = 0;
    SetProgress(progress);
}

void SimpleProgressBar::Reset() {
    // Stopping comes first so that no later step can overwrite the 0.
    StopAllRoutines();
    SetFill(0);
    Progress = 0;
}

void SimpleProgressBar::StopAnimation() {
    StopAllRoutines();
}

}  // namespace QuarnSoftware::UI::Utility
