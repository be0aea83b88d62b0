#pragma once
// Input set by code, for tests and the headless bot. What is set holds until changed; scrolling and
// lifted touches are reported by the next poll only. Bad indices are ignored with a warning.

#include <string>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    // A 1920 x 1080 screen, no mouse, no gamepad, no touches.
    ScriptedInputSource();

    void Poll(InputSnapshot& snapshot) override;
    std::vector<std::string> JoystickNames() const override;

    // Keyboard keys only (mouse and gamepad buttons have their own setters).
    void SetKey(KeyCode key, bool held);
    void PressKey(KeyCode key) { SetKey(key, true); }
    void ReleaseKey(KeyCode key) { SetKey(key, false); }

    void SetMousePresent(bool present) { m_State.mousePresent = present; }
    void SetMousePosition(const Vec2& position) { m_State.mousePosition = position; }
    void SetMouseButton(int button, bool held);
    void Scroll(const Vec2& delta) { m_State.scrollDelta += delta; }

    // Connects a gamepad (all axes 0, no button held); answers its index.
    int AddJoystick(std::string name);
    void SetJoystickAxis(int joystick, int axis, float value);
    void SetJoystickButton(int joystick, int button, bool held);

    void TouchDown(int id, const Vec2& position);
    void TouchMove(int id, const Vec2& position);
    void TouchUp(int id);

    void SetScreenSize(const Vec2& size) { m_State.screenSize = size; }

private:
    static constexpr int kAxesPerJoystick = 6;
    TouchSnapshot* FindTouch(int id);
    JoystickSnapshot* Joystick(int index);

    InputSnapshot m_State;
};

}  // namespace engine
