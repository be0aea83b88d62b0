/*
 * Keeps the pause record that derived components build their timers on. The m_Paused flag decides
 * whether a call counts, and the two times are only measurements taken at its changes.
 */
#include "core/Pausable.h"

#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& Pausable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Pausable, engine::Component>("Pausable", [](auto& t) {
            t.Field("StartPauseTime", &Pausable::StartPauseTime)
                .Field("PauseDuration", &Pausable::PauseDuration);
        });
    return type;
}

float Pausable::Now() const {
    return GetWorld().Time().Now();
}

void Pausable::ResetPause() {
    StartPauseTime = 0;
    PauseDuration = 0;
    m_Paused = false;
}

void Pausable::OnPause() {
    // A repeated call must not move the start, or the pause would come out too short.
    if (m_Paused)
        return;
    m_Paused = true;
    StartPauseTime = Now();
}

void Pausable::OnResume() {
    if (!m_Paused)
        return;
    m_Paused = false;
    // Computed before the start is cleared: paused at 12 and resumed at 15 gives 3.
    PauseDuration = Now() - StartPauseTime;
    StartPauseTime = 0;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
