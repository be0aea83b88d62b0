/*
 * Keeps a list that pairs each timed special with the call it runs, so that the delayed call can
 * be armed again after a pause. Add fills the list first, and Arm, Pause and Resume then work on
 * it. The cancelledByPause flag carries the knowledge from Pause to Resume.
 */
#include "enemies/bosses/BossKindSpecials.h"

#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void BossKindSpecials::Add(TimedSpecial& special, std::function<void()> call) {
    m_Entries.push_back({&special, std::move(call)});
}

// Matches by address, so the very object given to Add must be passed. The pointer is good until
// the next Add, which may move the entries.
BossKindSpecials::Entry* BossKindSpecials::Find(const TimedSpecial& special) {
    for (Entry& entry : m_Entries)
        if (entry.special == &special)
            return &entry;
    return nullptr;
}

void BossKindSpecials::Arm(engine::Component& owner, TimedSpecial& special, float delay) {
    Entry* entry = Find(special);
    if (!entry) {
        engine::Log::Error("Special " + special.MethodName + " of " + owner.Name() + " is not listed");
        return;
    }
    // A special armed afresh must not be armed a second time by a later Resume.
    entry->cancelledByPause = false;
    special.Arm(owner, delay, entry->call);
}

void BossKindSpecials::Pause(engine::Component& owner) {
    for (Entry& entry : m_Entries) {
        // Asked before Cancel, because a cancelled call no longer counts as pending.
        entry.cancelledByPause = entry.special->IsPending(owner);
        entry.special->Cancel(owner);
    }
}

void BossKindSpecials::Resume(Dunmarch::Utility::Pausable& owner) {
    for (Entry& entry : m_Entries) {
        if (!entry.cancelledByPause)
            continue;
        entry.cancelledByPause = false;
        entry.special->Resume(owner, entry.call);
    }
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
