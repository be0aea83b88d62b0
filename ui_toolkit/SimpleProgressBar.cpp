#include "ui_toolkit/SimpleProgressBar.h"

#include "core/ProgressBarSupport.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace QuarnSoftware::UI::Utility {

using Dunmarch::UI::PrepareFilledImage;
using Dunmarch::UI::ProgressAt;
using Dunmarch::UI::ReadFill;
using Dunmarch::UI::StepSeconds;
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

void SimpleProgressBar::WarnIfOutOfRange(float progress) const {
    if (progress > 1 || progress < 0)
        engine::Log::Warning(engine::Format(OutOfRangeProgressMessage, progress));
}

void SimpleProgressBar::SetProgress(float progress) {
    WarnIfOutOfRange(progress);
    StopAllRoutines();
    m_StartingProgress = Fill();
    m_TargetProgress = progress;
    StartRoutine(AnimateProgress());
}

engine::Routine SimpleProgressBar::AnimateProgress() {
    const engine::GameTime& time = GetWorld().Time();
    m_Wait = StepSeconds(AnimationFPS, Name());
    m_EndTime = time.Now() + AnimationTime;
    while (time.Now() < m_EndTime) {
        SetFill(ProgressAt(m_StartingProgress, m_TargetProgress, m_EndTime, AnimationTime, time.Now()));
        Progress = Fill();
        OnProgressShown();
        co_await engine::wait::Seconds{m_Wait};
    }
    SetFill(m_TargetProgress);
    Progress = Fill();
    OnProgressShown();
    OnCompleted.Invoke();
}

void SimpleProgressBar::SetProgressImmediate(float progress) {
    WarnIfOutOfRange(progress);
    SetFill(progress);
    Progress = progress;
    OnProgressShown();
}

void SimpleProgressBar::AnimateFromZero(float progress) {
    SetFill(0);
    Progress = 0;
    SetProgress(progress);
}

void SimpleProgressBar::Reset() {
    StopAllRoutines();
    SetFill(0);
    Progress = 0;
}

void SimpleProgressBar::StopAnimation() {
    StopAllRoutines();
}

}  // namespace QuarnSoftware::UI::Utility
