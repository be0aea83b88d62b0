#pragma once
// The checked form of an input map and the current value of each entry. Problems in the map (unknown
// types or key names, impossible numbers) are logged once, when it is loaded, naming the map and the
// field; unusable entries and keys are left out.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputMap.h"
#include "engine/input/InputSource.h"

namespace engine {

// What one frame's poll saw, as the axes need it.
struct AxisInput {
    const std::bitset<kKeyCodeCount>& held;
    Vec2 mouseDelta;
    Vec2 scrollDelta;
    const std::vector<JoystickSnapshot>& joysticks;
    float deltaTime;
};

class InputAxes {
public:
    void Load(const InputMap& map, std::string_view source);
    void Update(const AxisInput& input);

    // Whether any entry has the name.
    bool Has(std::string_view name) const;
    float Value(std::string_view name) const;
    float RawValue(std::string_view name) const;
    // Any entry of the name has a positive key in `held`.
    bool ButtonHeld(std::string_view name, const std::bitset<kKeyCodeCount>& held) const;

private:
    enum class Kind { Key, Mouse, Joystick };
    struct Binding {
        InputMapEntry design;  // as designed, with impossible numbers replaced
        Kind kind = Kind::Key;
        std::vector<KeyCode> positive;
        std::vector<KeyCode> negative;
        float value = 0;  // smoothed, before dead zone and inversion
        float raw = 0;
    };

    bool Compile(const InputMapEntry& entry, const std::string& where, Binding& binding) const;
    std::vector<KeyCode> CompileKeys(const std::vector<std::string>& names, const std::string& where) const;
    void Problem(const std::string& where, const std::string& what) const;
    bool Reject(const std::string& where, const std::string& what) const;  // logs, answers false
    static void UpdateKeyBinding(Binding& binding, const AxisInput& input);
    static float JoystickValue(const Binding& binding, const std::vector<JoystickSnapshot>& joysticks);
    static float Reported(const Binding& binding, float value);
    // The entry of the name with the largest reported magnitude.
    float Strongest(std::string_view name, bool raw) const;

    std::vector<Binding> m_Bindings;
    std::string m_Source;
};

}  // namespace engine
