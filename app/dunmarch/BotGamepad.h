#pragma once
// The bot's gamepad: a pad connected to the scripted input source, driven by the names of the input
// map's axes. The values set are the ones the game reads back at the next input poll: the map's dead
// zone, sensitivity and inversion of each gamepad axis are undone here.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "BotSteering.h"
#include "engine/input/InputMap.h"

namespace engine {
class ScriptedInputSource;
}

namespace dunmarch_app::bot {

// How a named axis reads a gamepad axis (a "Joystick" entry of the input map).
struct AxisBinding {
    // Gamepad axis number; -1 when the map binds no gamepad axis to the name.
    int axis = -1;
    float deadZone = 0;
    float sensitivity = 1;
    bool invert = false;
};

// The first "Joystick" entry of the name that reads gamepad `joystick` (0-based).
AxisBinding FindBinding(const engine::InputMap& map, std::string_view name, int joystick);
// The raw tilt (-1..1) that the binding reports as value; values beyond what it can report are
// clamped to the nearest it can.
float RawTiltFor(float value, const AxisBinding& binding);

// Values of the two movement axes ("HorizontalMovement", "VerticalMovement") that make the gamepad
// scheme walk along a ground direction; zero stands still.
engine::Vec2 MovementAxes(Planar direction);
// Values of the two look axes that make the gamepad scheme turn the body to face a ground direction.
// The scheme scales the stick's x by |cos| and y by |sin| of the stick's angle, which bends every
// direction off the diagonals toward the axes; these values are bent the other way beforehand.
engine::Vec2 LookAxes(Planar direction);

class BotGamepad {
public:
    static constexpr const char* kName = "Dunmarch Bot Gamepad";

    // Connects the pad to the source; the source must outlive the pad.
    BotGamepad(engine::ScriptedInputSource& source, engine::InputMap map);

    // The game reads value from the named axis from the next poll on. False when the map binds no
    // gamepad axis to the name (logged once per name).
    bool Set(const std::string& name, float value);
    void ReleaseAll();

private:
    const AxisBinding& Binding(const std::string& name);

    engine::ScriptedInputSource& m_Source;
    engine::InputMap m_Map;
    int m_Joystick;
    std::unordered_map<std::string, AxisBinding> m_Bindings;
    std::unordered_set<std::string> m_Reported;
};

}  // namespace dunmarch_app::bot
