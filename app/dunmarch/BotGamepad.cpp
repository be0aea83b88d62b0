#include "BotGamepad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/ScriptedInputSource.h"

namespace dunmarch_app::bot {
namespace {

// Gamepad axes the scripted source reports per pad.
constexpr int kPadAxes = 6;

float SignedRoot(float v) {
    return std::copysign(std::sqrt(std::abs(v)), v);
}

}  // namespace

AxisBinding FindBinding(const engine::InputMap& map, std::string_view name, int joystick) {
    for (const engine::InputMapEntry& entry : map.Axes) {
        if (entry.Name != name || entry.Type != "Joystick")
            continue;
        if (entry.Joystick != 0 && entry.Joystick != joystick + 1)
            continue;
        return AxisBinding{entry.Axis, entry.DeadZone, entry.Sensitivity, entry.Invert};
    }
    return {};
}

float RawTiltFor(float value, const AxisBinding& binding) {
    if (binding.sensitivity <= 0 || !std::isfinite(value))
        return 0;
    const float wanted = std::clamp((binding.invert ? -value : value) / binding.sensitivity, -1.0f, 1.0f);
    if (wanted == 0)
        return 0;
    // The map stretches tilts beyond the dead zone so that full tilt reads 1.
    const float deadZone = std::clamp(binding.deadZone, 0.0f, 0.99f);
    return std::copysign(deadZone + (1 - deadZone) * std::abs(wanted), wanted);
}

engine::Vec2 MovementAxes(Planar direction) {
    direction = engine::math::Normalize(direction);
    // The scheme walks along (horizontal, -vertical): the stick's y is positive when pushed down.
    return {direction.x, -direction.y};
}

engine::Vec2 LookAxes(Planar direction) {
    direction = engine::math::Normalize(direction);
    // The scheme faces (x |x|, -y |y|) / |stick| for a stick (x, y): signed roots make that (dx, dz).
    return {SignedRoot(direction.x), -SignedRoot(direction.y)};
}

BotGamepad::BotGamepad(engine::ScriptedInputSource& source, engine::InputMap map)
    : m_Source(source), m_Map(std::move(map)), m_Joystick(source.AddJoystick(kName)) {}

const AxisBinding& BotGamepad::Binding(const std::string& name) {
    auto found = m_Bindings.find(name);
    if (found == m_Bindings.end())
        found = m_Bindings.emplace(name, FindBinding(m_Map, name, m_Joystick)).first;
    return found->second;
}

bool BotGamepad::Set(const std::string& name, float value) {
    const AxisBinding& binding = Binding(name);
    if (binding.axis < 0 || binding.axis >= kPadAxes) {
        if (m_Reported.insert(name).second)
            engine::Log::Error("Bot: the input map binds no gamepad axis to \"" + name + "\"");
        return false;
    }
    m_Source.SetJoystickAxis(m_Joystick, binding.axis, RawTiltFor(value, binding));
    return true;
}

void BotGamepad::ReleaseAll() {
    for (int axis = 0; axis < kPadAxes; ++axis)
        m_Source.SetJoystickAxis(m_Joystick, axis, 0);
}

}  // namespace dunmarch_app::bot
