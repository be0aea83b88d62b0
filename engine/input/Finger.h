#pragma once
// One finger on the touch screen, from the frame it touches to the frame it is lifted. Positions are
// screen pixels, origin bottom left. The object stays valid until the poll after the finger's up
// event; hold the Index (not the reference) across frames.

#include "engine/core/MathUtil.h"

namespace engine {

class FingerTracker;

class Finger {
public:
    // The platform's id of the touch: unique among the fingers down, may be reused by a later touch.
    int Index = 0;
    Vec2 StartScreenPosition{0};  // where it went down
    Vec2 LastScreenPosition{0};   // position at the previous poll (the start position in its first frame)
    Vec2 ScreenPosition{0};       // position now
    float Age = 0;                // seconds since it went down
    bool IsActive = true;         // touching; false from the frame it is lifted
    bool WentDown = false;        // this frame
    bool WentUp = false;          // this frame
    // 0 until it ends as a tap; then 1, or one more than the tap it follows closely (double tap: 2).
    int TapCount = 0;

    Vec2 ScreenDelta() const { return ScreenPosition - LastScreenPosition; }

private:
    friend class FingerTracker;
    double m_DownTime = 0;
};

}  // namespace engine
