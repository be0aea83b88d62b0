#pragma once
// Where input comes from: the window front end (keyboard, mouse, touch, gamepads), a script for tests
// and bots, or nothing. The input system asks once per frame, in the input poll, for the state of the
// devices at that moment.

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Gamepad layout every source reports in: axes 0/1 left stick x/y, 2/3 right stick x/y (-1..1; y is
// positive when the stick is pushed down), 4/5 left/right trigger (0..1); buttons 0 south, 1 east,
// 2 west, 3 north, 4 back, 5 guide, 6 start, 7/8 left/right stick press, 9/10 left/right shoulder,
// 11-14 pad up/down/left/right.
struct JoystickSnapshot {
    std::string name;
    std::vector<float> axes;
    std::vector<bool> buttons;
};

// Screen positions are pixels with the origin at the bottom left, y up.
struct TouchSnapshot {
    int id = 0;  // the platform's id of the touch, stable while it lasts (may be reused later)
    Vec2 position{0};
    // False for a touch that ended since the last poll (reported once, with its last position).
    bool touching = true;
};

struct InputSnapshot {
    std::bitset<kKeyCodeCount> keys;  // keyboard keys held (mouse and gamepad buttons come below)
    bool mousePresent = false;
    Vec2 mousePosition{0};
    std::array<bool, kMouseButtonCount> mouseButtons{};
    Vec2 scrollDelta{0};  // wheel movement since the last poll
    std::vector<JoystickSnapshot> joysticks;
    std::vector<TouchSnapshot> touches;
    Vec2 screenSize{0};  // pixels
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the snapshot (which arrives empty) with the current state.
    virtual void Poll(InputSnapshot& snapshot) = 0;
    // Names of the gamepads connected now (asked at any time, also before the first poll).
    virtual std::vector<std::string> JoystickNames() const = 0;
};

}  // namespace engine
