#pragma once
// A component that takes part in pausing. The game clock never stops, so a pausable component
// remembers when the pause began and, on resume, how long it lasted; components with timers shift
// their deadlines by PauseDuration.
//
// Pausing and resuming are idempotent: a second OnPause keeps the first start, and OnResume on a
// component that is not paused leaves the pause record alone. Overrides that move timers check
// IsPaused() first (or call the base first and compare) so that repeated calls stay harmless.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Utility {

class Pausable : public engine::Component {
    DUNMARCH_COMPONENT(Pausable)
public:
    // Game time when the current pause began; 0 when not paused.
    float StartPauseTime = 0;
    // Seconds; the length of the most recent pause (a new pause replaces it).
    float PauseDuration = 0;

    // Forgets the pause record and ends any pause without a resume.
    virtual void ResetPause();
    virtual void OnPause();
    virtual void OnResume();

    // True between an OnPause and the next OnResume or ResetPause. StartPauseTime cannot tell this
    // alone: a pause may begin at game time 0.
    bool IsPaused() const { return m_Paused; }

protected:
    Pausable() = default;
    float Now() const;

private:
    bool m_Paused = false;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
