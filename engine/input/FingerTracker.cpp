/*
 * Turns each poll's touch snapshots into Finger objects and lists of those that went down, stayed
 * down, went up or tapped. Update drives it: Touch finds or creates the finger, Lift ends it and
 * judges taps, and lifted fingers then move from m_Active to m_Lifted. They stay there until the
 * next Update, so the pointers in the returned Changes hold until then.
 */
#include "engine/input/FingerTracker.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FingerTracker::SetTapLimits(float thresholdSeconds, float maxMovementPixels) {
    // NaN, infinite and negative limits become 0, so later comparisons get a usable number.
    m_TapThreshold = std::isfinite(thresholdSeconds) ? std::max(0.0f, thresholdSeconds) : 0.0f;
    m_TapMaxMovement = std::isfinite(maxMovementPixels) ? std::max(0.0f, maxMovementPixels) : 0.0f;
}

Finger* FingerTracker::FindActive(int index) const {
    for (const auto& finger : m_Active) {
        // IsActive matters within one Update: a finger lifted there stays in m_Active until the
        // end, and a new touch reusing its id must get a new Finger.
        if (finger->Index == index && finger->IsActive)
            return finger.get();
    }
    return nullptr;
}

const Finger* FingerTracker::Find(int index) const {
    if (const Finger* finger = FindActive(index))
        return finger;
    for (const auto& finger : m_Lifted) {
        if (finger->Index == index)
            return finger.get();
    }
    return nullptr;
}

std::vector<Finger*> FingerTracker::Active() const {
    std::vector<Finger*> active;
    for (const auto& finger : m_Active)
        active.push_back(finger.get());
    return active;
}

FingerTracker::Changes FingerTracker::Update(const std::vector<TouchSnapshot>& touches, double now) {
    m_Lifted.clear();
    for (const auto& finger : m_Active) {
        finger->WentDown = false;
        finger->LastScreenPosition = finger->ScreenPosition;
    }
    Changes changes;
    std::vector<const Finger*> reported;
    for (const TouchSnapshot& touch : touches) {
        Finger& finger = Touch(touch, now, changes);
        reported.push_back(&finger);
        // A touch first reported when it has already ended passes through Touch and then Lift, so
        // it counts as down and up in one Update.
        if (!touch.touching)
            Lift(finger, now, changes);
    }
    // A touch the source stopped reporting without an end counts as lifted where it was last seen.
    for (const auto& finger : m_Active) {
        if (finger->IsActive && std::find(reported.begin(), reported.end(), finger.get()) == reported.end()) {
            Lift(*finger, now, changes);
        }
    }
    for (const auto& finger : m_Active) {
        if (finger->IsActive)
            changes.update.push_back(finger.get());
    }
    auto lifted =
        std::stable_partition(m_Active.begin(), m_Active.end(), [](const auto& f) { return f->IsActive; });
    std::move(lifted, m_Active.end(), std::back_inserter(m_Lifted));
    m_Active.erase(lifted, m_Active.end());
    return changes;
}

Finger& FingerTracker::Touch(const TouchSnapshot& touch, double now, Changes& changes) {
    Finger* finger = FindActive(touch.id);
    if (!finger) {
        auto created = std::make_unique<Finger>();
        created->Index = touch.id;
        created->StartScreenPosition = created->LastScreenPosition = touch.position;
        created->WentDown = true;
        created->m_DownTime = now;
        finger = created.get();
        m_Active.push_back(std::move(created));
        changes.down.push_back(finger);
    }
    finger->ScreenPosition = touch.position;
    finger->Age = static_cast<float>(now - finger->m_DownTime);
    return *finger;
}

void FingerTracker::Lift(Finger& finger, double now, Changes& changes) {
    finger.IsActive = false;
    finger.WentUp = true;
    finger.Age = static_cast<float>(now - finger.m_DownTime);
    changes.up.push_back(&finger);
    bool quick = finger.Age <= m_TapThreshold + 1e-6f;
    if (!quick || glm::distance(finger.StartScreenPosition, finger.ScreenPosition) > m_TapMaxMovement)
        return;
    // The wait is measured from the last tap's lift to this finger's down. With a threshold of
    // 0.2, a tap lifted at 1.1 and a finger down at 1.25 are 0.15 apart, so a quick tap close by
    // gets count 2.
    bool follows = m_LastTap && finger.m_DownTime - m_LastTap->time <= m_TapThreshold + 1e-6 &&
                   glm::distance(finger.StartScreenPosition, m_LastTap->position) <= m_TapMaxMovement;
    finger.TapCount = follows ? m_LastTap->count + 1 : 1;
    m_LastTap = LastTap{now, finger.ScreenPosition, finger.TapCount};
    changes.tap.push_back(&finger);
}

}  // namespace engine
