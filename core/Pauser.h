#pragma once
// Stops and resumes the match. PauseAll raises the game state's paused flag and pauses every
// pausable component of the active objects; ResumeAll clears the flag and resumes only the
// components of the pauses since the last resume, then forgets them. Components created during a
// pause are never paused, so they are not resumed; components destroyed meanwhile are skipped.
// Both operations may be repeated: a second PauseAll keeps the first pause's start times (and
// adds components that appeared since), a second ResumeAll only clears the flag again.

#include <vector>

#include "core/Pausable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class Pauser : public engine::Component {
    DUNMARCH_COMPONENT(Pauser)
public:
    void PauseAll();
    void ResumeAll();

    // The components paused since the last ResumeAll.
    std::vector<engine::Handle<Pausable>> PausableObjects;

private:
    bool IsListed(const Pausable& pausable) const;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
