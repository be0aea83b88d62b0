#pragma once
// Turns the touches of each poll into fingers and says what happened to them: went down, still down
// (every frame while touching, the first included), lifted, lifted as a tap. Lists keep the order in
// which the fingers went down.

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/InputSource.h"

namespace engine {

class FingerTracker {
public:
    struct Changes {
        std::vector<Finger*> down;
        std::vector<Finger*> update;
        std::vector<Finger*> up;
        std::vector<Finger*> tap;
    };

    void SetTapLimits(float thresholdSeconds, float maxMovementPixels);
    // `now` is the game time of the poll. Fingers lifted by the previous update are released here.
    Changes Update(const std::vector<TouchSnapshot>& touches, double now);

    // Fingers touching now.
    std::vector<Finger*> Active() const;
    // A finger down now, or lifted in the current frame; nullptr otherwise.
    const Finger* Find(int index) const;

private:
    Finger* FindActive(int index) const;
    Finger& Touch(const TouchSnapshot& touch, double now, Changes& changes);
    void Lift(Finger& finger, double now, Changes& changes);

    std::vector<std::unique_ptr<Finger>> m_Active;
    std::vector<std::unique_ptr<Finger>> m_Lifted;  // lifted this frame
    float m_TapThreshold = 0.2f;
    float m_TapMaxMovement = 100;
    struct LastTap {
        double time;
        Vec2 position;
        int count;
    };
    std::optional<LastTap> m_LastTap;
};

}  // namespace engine
