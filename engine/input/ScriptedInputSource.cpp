/*
 * Keeps one InputSnapshot that the setters edit and Poll copies out whole, so code can stand in
 * for input devices. Setters that take a key, button or index check it first and leave the state
 * alone when it is out of range. Poll also clears what lasts for a single report: the scroll delta
 * and the touches already lifted. A touch goes through TouchDown, then TouchMove as needed, then
 * TouchUp, and leaves the list at the next Poll.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ScriptedInputSource::ScriptedInputSource() {
    m_State.screenSize = Vec2(1920, 1080);
}

void ScriptedInputSource::Poll(InputSnapshot& snapshot) {
    // The copy comes before the clean-up, so this snapshot still carries the scroll and the lifted
    // touches that are dropped below.
    snapshot = m_State;
    m_State.scrollDelta = Vec2(0);
    std::erase_if(m_State.touches, [](const TouchSnapshot& touch) { return !touch.touching; });
}

std::vector<std::string> ScriptedInputSource::JoystickNames() const {
    std::vector<std::string> names;
    for (const JoystickSnapshot& pad : m_State.joysticks)
        names.push_back(pad.name);
    return names;
}

void ScriptedInputSource::SetKey(KeyCode key, bool held) {
    if (!IsKeyboardKey(key))
        return Log::Warning("ScriptedInputSource: " + KeyCodeName(key) + " is not a keyboard key");
    m_State.keys.set(static_cast<std::size_t>(key), held);
}

void ScriptedInputSource::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= kMouseButtonCount) {
        return Log::Warning("ScriptedInputSource: no mouse button " + std::to_string(button));
    }
    m_State.mouseButtons[button] = held;
}

int ScriptedInputSource::AddJoystick(std::string name) {
    m_State.joysticks.push_back({std::move(name), std::vector<float>(kAxesPerJoystick, 0.0f),
                                 std::vector<bool>(kJoystickButtonCount, false)});
    // The index is the position in the list; the class has no way to remove a joystick, so it
    // stays valid.
    return static_cast<int>(m_State.joysticks.size()) - 1;
}

// The pointer leads into the vector, so a later AddJoystick may invalidate it; use it at once and
// don't store it.
JoystickSnapshot* ScriptedInputSource::Joystick(int index) {
    if (index >= 0 && index < static_cast<int>(m_State.joysticks.size()))
        return &m_State.joysticks[index];
    Log::Warning("ScriptedInputSource: no joystick " + std::to_string(index));
    return nullptr;
}

void ScriptedInputSource::SetJoystickAxis(int joystick, int axis, float value) {
    JoystickSnapshot* pad = Joystick(joystick);
    if (!pad)
        return;
    if (axis < 0 || axis >= static_cast<int>(pad->axes.size())) {
        return Log::Warning("ScriptedInputSource: no joystick axis " + std::to_string(axis));
    }
    pad->axes[axis] = value;
}

void ScriptedInputSource::SetJoystickButton(int joystick, int button, bool held) {
    JoystickSnapshot* pad = Joystick(joystick);
    if (!pad)
        return;
    if (button < 0 || button >= static_cast<int>(pad->buttons.size())) {
        return Log::Warning("ScriptedInputSource: no joystick button " + std::to_string(button));
    }
    pad->buttons[button] = held;
}

TouchSnapshot* ScriptedInputSource::FindTouch(int id) {
    // Lifted touches are skipped, so an id may go down again before the next Poll; the list then
    // holds two entries with that id, one lifted and one down.
    auto it = std::find_if(m_State.touches.begin(), m_State.touches.end(),
                           [id](const TouchSnapshot& touch) { return touch.id == id && touch.touching; });
    return it == m_State.touches.end() ? nullptr : &*it;
}

void ScriptedInputSource::TouchDown(int id, const Vec2& position) {
    if (FindTouch(id))
        return Log::Warning("ScriptedInputSource: touch " + std::to_string(id) + " is already down");
    m_State.touches.push_back({id, position, true});
}

void ScriptedInputSource::TouchMove(int id, const Vec2& position) {
    TouchSnapshot* touch = FindTouch(id);
    if (!touch)
        return Log::Warning("ScriptedInputSource: touch " + std::to_string(id) + " is not down");
    touch->position = position;
}

void ScriptedInputSource::TouchUp(int id) {
    TouchSnapshot* touch = FindTouch(id);
    if (!touch)
        return Log::Warning("ScriptedInputSource: touch " + std::to_string(id) + " is not down");
    // Erasing the touch here would hide the lift from the next snapshot. Even a touch that goes
    // down and up between two polls is reported once, as lifted.
    touch->touching = false;
}

}  // namespace engine
