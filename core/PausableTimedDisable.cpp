/*
 * Runs a countdown as a delayed call and carries it across pauses by cancelling the call and
 * scheduling a new one for the time left. StartDisableTime is the reference for that time, so
 * whatever schedules the call must also set it.
 */
#include "core/PausableTimedDisable.h"

#include <algorithm>

#include "core/Constants.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& PausableTimedDisable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PausableTimedDisable, Pausable>("PausableTimedDisable", [](auto& t) {
            t.Field("TimeRemainingOnPause", &PausableTimedDisable::TimeRemainingOnPause)
                .Field("StartDisableTime", &PausableTimedDisable::StartDisableTime)
                .Field("ProgressBar", &PausableTimedDisable::ProgressBar)
                .Field("DisableTime", &PausableTimedDisable::DisableTime)
                .Method("Disable", &PausableTimedDisable::Disable)
                .Method("Reset", &PausableTimedDisable::Reset);
        });
    return type;
}

void PausableTimedDisable::OnEnabled() {
    CancelInvoke(Constants::DISABLE);
    StartCountdown();
}

void PausableTimedDisable::StartCountdown() {
    // Clears the paused state too; otherwise the next OnPause would return early and the countdown
    // would run on through the pause.
    ResetPause();
    Invoke(Constants::DISABLE, DisableTime, [this] { Disable(); });
    StartDisableTime = Now();
    if (ProgressDisplay* bar = ProgressBar.Get())
        bar->GetGameObject().SetActive(true);
}

void PausableTimedDisable::OnPause() {
    if (IsPaused())
        return;
    // The base call sets the paused flag, which is why the guard above has to come first.
    Pausable::OnPause();
    CancelInvoke(Constants::DISABLE);
    // With DisableTime 10, a start at 100 and a pause at 104, 6 seconds are left. The clamp keeps
    // a late pause from giving a negative delay.
    TimeRemainingOnPause = std::max(0.0f, DisableTime - (Now() - StartDisableTime));
    if (ProgressDisplay* bar = ProgressBar.Get())
        bar->StopAnimation();
}

void PausableTimedDisable::OnResume() {
    if (!IsPaused())
        return;
    // Comes before the activity check, so the paused flag is cleared even when no countdown is
    // resumed.
    Pausable::OnResume();
    // Deactivated during the pause: its countdown ended with it.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    // Continuing the example, a resume at 120 schedules the call for 126 and moves the start to
    // 116, so a pause at 121 finds 5 seconds left.
    Invoke(Constants::DISABLE, TimeRemainingOnPause, [this] { Disable(); });
    if (ProgressDisplay* bar = ProgressBar.Get()) {
        bar->SetAnimationDuration(TimeRemainingOnPause);
        bar->SetProgress(0);
    }
    // So that a later pause again finds the true time left.
    StartDisableTime = Now() + TimeRemainingOnPause - DisableTime;
}

void PausableTimedDisable::Disable() {
    GetGameObject().SetActive(false);
    if (ProgressDisplay* bar = ProgressBar.Get())
        bar->GetGameObject().SetActive(false);
}

void PausableTimedDisable::Reset() {
    CancelInvoke();
    StartCountdown();
}

void PausableTimedDisable::OnDisabled() {
    // Whatever deactivated the object, no pending call may outlive it and cut short a later use.
    CancelInvoke(Constants::DISABLE);
    // Going through Disable hides the bar as well, which sits on an object of its own choosing in
    // the scene.
    if (ProgressBar)
        Disable();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
