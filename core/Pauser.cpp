/*
 * Pauses and resumes all pausable components together, with PausableObjects as the memory between
 * the two calls. The list holds handles rather than pointers, since a component may be destroyed
 * while the match is paused.
 */
#include "core/Pauser.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& Pauser::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Pauser, engine::Component>(
        "Pauser",
        [](auto& t) { t.Method("PauseAll", &Pauser::PauseAll).Method("ResumeAll", &Pauser::ResumeAll); });
    return type;
}

bool Pauser::IsListed(const Pausable& pausable) const {
    // Compares ids, so a listed handle need not be resolved.
    return std::any_of(PausableObjects.begin(), PausableObjects.end(),
                       [&](const engine::Handle<Pausable>& listed) { return listed.Id() == pausable.Id(); });
}

void Pauser::PauseAll() {
    // Raised before the loop, so the OnPause hooks already see the game as paused.
    GlobalGameVariables::Instance().IsPaused = true;
    for (Pausable* pausable : GetWorld().FindObjectsOfType<Pausable>()) {
        // A component that had paused earlier by itself is listed too, and ResumeAll will
        // therefore resume it.
        if (!IsListed(*pausable))
            PausableObjects.emplace_back(pausable);
        if (!pausable->IsPaused())
            pausable->OnPause();
    }
}

void Pauser::ResumeAll() {
    GlobalGameVariables::Instance().IsPaused = false;
    // Taken out first: a resume hook that pauses again builds a new list.
    std::vector<engine::Handle<Pausable>> paused = std::move(PausableObjects);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    PausableObjects.clear();
    for (const engine::Handle<Pausable>& handle : paused) {
        Pausable* pausable = handle.Get();
        // Checked at each turn, because an earlier OnResume in this loop may have destroyed or
        // resumed a later component.
        if (!pausable || pausable->IsPendingDestroy() || !pausable->IsPaused())
            continue;
        pausable->OnResume();
    }
}

}  // namespace QuarnSoftware::Dunmarch::Utility
