#pragma once
// Named axes and buttons, and the touch gesture limits: a configuration record ("type": "InputMap";
// the game's is assets/input/InputMap.json). Several entries may share a name (a keyboard and a
// gamepad entry for "Horizontal"); the name then answers with the entry of the largest magnitude, and
// a button with that name is held while any entry's positive key is.
//
// Entry types:
//   "Key"      PositiveKeys/NegativeKeys (key names, see KeyCode.h) move the value toward +1/-1 at
//              Sensitivity per second and back to 0 at Gravity per second; Snap jumps to 0 first when
//              the opposite side is pressed. The raw value is -1, 0 or 1 at once.
//   "Mouse"    Axis 0 x, 1 y (pixels moved this frame), 2 the wheel; times Sensitivity.
//   "Joystick" Axis of gamepad Joystick (1-based; 0 any: the largest); values inside DeadZone read 0
//              and the rest is rescaled to reach 1 at full tilt; times Sensitivity, within -1..1.
// Every type: |value| below DeadZone reads 0; Invert flips the sign.

#include <string>
#include <vector>

#include "engine/base/FieldTable.h"

namespace engine {

struct InputMapEntry {
    std::string Name;
    std::string Type = "Key";
    std::vector<std::string> PositiveKeys;
    std::vector<std::string> NegativeKeys;
    int Axis = 0;
    int Joystick = 0;
    float DeadZone = 0.001f;
    float Sensitivity = 3;
    float Gravity = 3;
    bool Snap = false;
    bool Invert = false;
    static const TypeInfo& StaticType();
};

struct InputMap {
    std::vector<InputMapEntry> Axes;
    // A finger lifted within TapThreshold seconds of touching, no farther than TapMaxMovement pixels
    // from where it went down, is a tap; a tap that starts within TapThreshold of the previous tap's
    // end and as close to it counts on from that tap (double taps).
    float TapThreshold = 0.2f;
    float TapMaxMovement = 100;
    static const TypeInfo& StaticType();
};

}  // namespace engine
