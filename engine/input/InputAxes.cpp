/*
 * Compiles the entries of an input map into bindings, advances their values once per update and
 * answers queries by name. Load replaces the whole set; Update then writes raw and value in each
 * binding, and the query methods only read them. Names are matched by a linear search, and among
 * bindings that share a name the largest magnitude wins. Button queries ignore the stored values
 * and test positive keys against a key set the caller passes, so the same bindings can answer for
 * this frame or the previous one.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/MathUtil.h"

namespace engine {
namespace {

// An empty list is never held. The keys come from ParseKeyCode, which yields only values below
// kKeyCodeCount, so test() does not throw.
bool AnyHeld(const std::vector<KeyCode>& keys, const std::bitset<kKeyCodeCount>& held) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](KeyCode key) { return held.test(static_cast<std::size_t>(key)); });
}

// Values inside the dead zone read 0; the rest is stretched so full tilt still reads 1.
float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::abs(value);
    if (magnitude < deadZone)
        return 0;
    // With a dead zone of 0.2, -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and copysign makes it -0.5.
    // Compile keeps the dead zone below 1, so the divisor stays positive.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

bool UsableRate(float value) {
    return std::isfinite(value) && value >= 0;
}

}  // namespace

void InputAxes::Problem(const std::string& where, const std::string& what) const {
    Log::Error("InputMap '" + m_Source + "': " + where + ": " + what);
}

void InputAxes::Load(const InputMap& map, std::string_view source) {
    // Set before compiling, because Problem puts it in every message.
    m_Source = source;
    // The smoothed values go with the old bindings, so key axes start again from 0 after a reload.
    m_Bindings.clear();
    for (std::size_t i = 0; i < map.Axes.size(); ++i) {
        Binding binding;
        if (Compile(map.Axes[i], "Axes[" + std::to_string(i) + "]", binding))
            m_Bindings.push_back(std::move(binding));
    }
}

std::vector<KeyCode> InputAxes::CompileKeys(const std::vector<std::string>& names,
                                            const std::string& where) const {
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An unknown key costs only itself: the entry stays, even with an empty list, and that
        // side then never counts as held.
        if (auto key = ParseKeyCode(names[i]))
            keys.push_back(*key);
        else
            Problem(where + "[" + std::to_string(i) + "]", "unknown key '" + names[i] + "'");
    }
    return keys;
}

bool InputAxes::Reject(const std::string& where, const std::string& what) const {
    Problem(where, what);
    return false;
}

// Problems that make the entry unusable come first and return false, and Load then drops the
// binding. Bad numbers further down are replaced and the entry is kept.
bool InputAxes::Compile(const InputMapEntry& entry, const std::string& where, Binding& binding) const {
    if (entry.Name.empty())
        return Reject(where, "entry without a name");
    if (entry.Type == "Key")
        binding.kind = Kind::Key;
    else if (entry.Type == "Mouse")
        binding.kind = Kind::Mouse;
    else if (entry.Type == "Joystick")
        binding.kind = Kind::Joystick;
    else
        return Reject(where + ".Type", "unknown type '" + entry.Type + "'");
    // A gamepad's axis count is known only when it is polled, so the upper bound for joysticks is
    // checked in JoystickValue.
    bool badAxis = binding.kind == Kind::Mouse ? entry.Axis < 0 || entry.Axis > 2 : entry.Axis < 0;
    if (binding.kind != Kind::Key && badAxis)
        return Reject(where + ".Axis", "no axis " + std::to_string(entry.Axis));
    if (entry.Joystick < 0)
        return Reject(where + ".Joystick", "must be 0 (any) or a gamepad number");
    binding.design = entry;
    binding.positive = CompileKeys(entry.PositiveKeys, where + ".PositiveKeys");
    binding.negative = CompileKeys(entry.NegativeKeys, where + ".NegativeKeys");
    // Written as a negated range so that NaN fails too.
    if (!(entry.DeadZone >= 0 && entry.DeadZone < 1)) {
        Problem(where + ".DeadZone", "must be at least 0 and below 1; using 0");
        binding.design.DeadZone = 0;
    }
    if (!UsableRate(entry.Sensitivity)) {
        Problem(where + ".Sensitivity", "must be 0 or more; using 1");
        binding.design.Sensitivity = 1;
    }
    if (!UsableRate(entry.Gravity)) {
        Problem(where + ".Gravity", "must be 0 or more; using 1");
        binding.design.Gravity = 1;
    }
    return true;
}

void InputAxes::Update(const AxisInput& input) {
    for (Binding& binding : m_Bindings) {
        switch (binding.kind) {
            case Kind::Key:
                UpdateKeyBinding(binding, input);
                break;
            case Kind::Mouse: {
                // Movement is already a per-frame amount, so it is neither multiplied by deltaTime
                // nor clamped to -1..1.
                float moved = binding.design.Axis == 0   ? input.mouseDelta.x
                              : binding.design.Axis == 1 ? input.mouseDelta.y
                                                         : input.scrollDelta.y;
                binding.value = binding.raw = moved * binding.design.Sensitivity;
                break;
            }
            case Kind::Joystick: {
                float tilt = ApplyDeadZone(JoystickValue(binding, input.joysticks), binding.design.DeadZone);
                binding.value = binding.raw = std::clamp(tilt * binding.design.Sensitivity, -1.0f, 1.0f);
                break;
            }
        }
    }
}

void InputAxes::UpdateKeyBinding(Binding& binding, const AxisInput& input) {
    // Keys held on both sides cancel to 0, and the value then falls back at the Gravity rate.
    float target = (AnyHeld(binding.positive, input.held) ? 1.0f : 0.0f) -
                   (AnyHeld(binding.negative, input.held) ? 1.0f : 0.0f);
    binding.raw = target;
    // The product is negative only when the value lies on the side opposite the target: at 0.8
    // with target -1, the value restarts from 0 and moves toward -1 in this same update.
    if (binding.design.Snap && target * binding.value < 0)
        binding.value = 0;
    float rate = target != 0 ? binding.design.Sensitivity : binding.design.Gravity;
    binding.value = math::MoveTowards(binding.value, target, rate * input.deltaTime);
}

float InputAxes::JoystickValue(const Binding& binding, const std::vector<JoystickSnapshot>& joysticks) {
    float strongest = 0;
    for (std::size_t i = 0; i < joysticks.size(); ++i) {
        // Joystick is 1-based and the index 0-based, so Joystick 2 reads joysticks[1].
        if (binding.design.Joystick != 0 && binding.design.Joystick != static_cast<int>(i) + 1)
            continue;
        const auto& axes = joysticks[i].axes;
        if (binding.design.Axis >= static_cast<int>(axes.size()) || !std::isfinite(axes[binding.design.Axis]))
            continue;
        float value = axes[binding.design.Axis];
        // The strict comparison lets the earlier gamepad win a tie, so 0.5 followed by -0.5 gives
        // 0.5.
        if (std::abs(value) > std::abs(strongest))
            strongest = value;
    }
    return strongest;
}

float InputAxes::Reported(const Binding& binding, float value) {
    // Joystick values had their dead zone applied in Update. A second cut would swallow small
    // rescaled values: with 0.2, a tilt of 0.25 becomes 0.0625 and would read 0.
    if (binding.kind != Kind::Joystick && std::abs(value) < binding.design.DeadZone)
        value = 0;
    return binding.design.Invert ? -value : value;
}

float InputAxes::Strongest(std::string_view name, bool raw) const {
    float strongest = 0;
    for (const Binding& binding : m_Bindings) {
        if (binding.design.Name != name)
            continue;
        float value = Reported(binding, raw ? binding.raw : binding.value);
        if (std::abs(value) > std::abs(strongest))
            strongest = value;
    }
    return strongest;
}

bool InputAxes::Has(std::string_view name) const {
    return std::any_of(m_Bindings.begin(), m_Bindings.end(),
                       [&](const Binding& b) { return b.design.Name == name; });
}

float InputAxes::Value(std::string_view name) const {
    return Strongest(name, false);
}
float InputAxes::RawValue(std::string_view name) const {
    return Strongest(name, true);
}

// Neither the kind nor the negative keys matter here, so a Mouse or Joystick entry with positive
// keys also works as a button.
bool InputAxes::ButtonHeld(std::string_view name, const std::bitset<kKeyCodeCount>& held) const {
    return std::any_of(m_Bindings.begin(), m_Bindings.end(),
                       [&](const Binding& b) { return b.design.Name == name && AnyHeld(b.positive, held); });
}

}  // namespace engine
