#pragma once
// Deactivates its object DisableTime seconds after it was enabled, keeping the time left across
// pauses, and shows that time on an optional progress bar.
//
// States: counting (a "Disable" call pending), paused (no call pending, TimeRemainingOnPause kept)
// or done (object inactive). Enabling always starts a fresh countdown: a pending call of an earlier
// use is cancelled (pooled objects are reused) and an unfinished pause is forgotten.

#include "core/Pausable.h"
#include "core/ProgressDisplay.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class PausableTimedDisable : public Pausable {
    DUNMARCH_COMPONENT(PausableTimedDisable)
public:
    using ProgressDisplay = ::QuarnSoftware::UI::Utility::ProgressDisplay;

    // Seconds left when the current pause began.
    float TimeRemainingOnPause = 0;
    // Game time from which the current countdown is measured.
    float StartDisableTime = 0;
    // Optional; shows the time left.
    engine::Handle<ProgressDisplay> ProgressBar;
    // Seconds.
    float DisableTime = 10;

    void OnPause() override;
    void OnResume() override;
    virtual void Disable();
    // Cancels every pending delayed call and counts again from DisableTime.
    virtual void Reset();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StartCountdown();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
