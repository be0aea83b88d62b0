/*
 * Turns each poll of the source into held controls, mouse movement, axis values and finger events,
 * and answers queries from that stored state until the next poll. PollInput makes the per-frame
 * changes; the Down and Up queries compare m_Held with m_PreviousHeld. Named queries pass through
 * KnownName before they reach m_Axes, so a missing name is logged and gets a neutral answer.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

InputSystem::InputSystem(World& world, std::shared_ptr<InputSource> source, std::string inputMapPath)
    : m_World(world), m_Source(std::move(source)) {
    // Without a map the tap limits keep the tracker's defaults. SetInputMap can still supply a map
    // later.
    if (inputMapPath.empty())
        return;
    if (auto map = world.Assets().Load<InputMap>(inputMapPath)) {
        SetInputMap(*map, inputMapPath);
    } else {
        Log::Error("InputSystem: no input map at '" + inputMapPath + "'; named axes and buttons answer 0");
    }
}

InputSystem* InputSystem::Of(World& world) {
    return world.GetSystem<InputSystem>();
}

// Names already reported as missing stay in m_Reported, so a new map that lacks them too causes no
// second message.
void InputSystem::SetInputMap(const InputMap& map, std::string_view source) {
    m_Axes.Load(map, source);
    m_Fingers.SetTapLimits(map.TapThreshold, map.TapMaxMovement);
}

std::bitset<kKeyCodeCount> InputSystem::HeldControls(const InputSnapshot& snapshot) const {
    std::bitset<kKeyCodeCount> held;
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        // Only the keyboard range is copied, so bits a source sets for None, mouse or gamepad
        // codes in keys have no effect.
        if (IsKeyboardKey(static_cast<KeyCode>(i)))
            held[i] = snapshot.keys[i];
    }
    if (snapshot.mousePresent) {
        for (int b = 0; b < kMouseButtonCount; ++b)
            held.set(static_cast<std::size_t>(MouseButtonKey(b)), snapshot.mouseButtons[b]);
    }
    for (const JoystickSnapshot& pad : snapshot.joysticks) {
        int count = std::min(kJoystickButtonCount, static_cast<int>(pad.buttons.size()));
        for (int b = 0; b < count; ++b) {
            // Bits are set but never cleared here, so a button held on one pad stays held when a
            // later pad has it up.
            if (pad.buttons[b])
                held.set(static_cast<std::size_t>(JoystickButtonKey(b)));
        }
    }
    return held;
}

void InputSystem::PollInput() {
    // Starts empty on each poll. With no source it stays empty, so controls that were held now
    // read as released.
    InputSnapshot snapshot;
    if (m_Source)
        m_Source->Poll(snapshot);
    // m_MouseSeen and m_Snapshot still describe the previous poll here, so the delta must be
    // computed before both are overwritten. A mouse that appears or returns gets a delta of 0
    // instead of a jump from an unrelated position.
    bool hadMouse = m_MouseSeen;
    m_MouseDelta =
        hadMouse && snapshot.mousePresent ? snapshot.mousePosition - m_Snapshot.mousePosition : Vec2(0);
    m_MouseSeen = snapshot.mousePresent;
    m_Snapshot = std::move(snapshot);
    // Must precede the new m_Held, or no edge would ever be seen.
    m_PreviousHeld = m_Held;
    m_Held = HeldControls(m_Snapshot);
    m_Axes.Update(
        {m_Held, m_MouseDelta, m_Snapshot.scrollDelta, m_Snapshot.joysticks, m_World.Time().DeltaTime()});
    // Runs last, so finger handlers that query keys, axes or the mouse get this frame's state.
    DispatchFingers(m_Fingers.Update(m_Snapshot.touches, m_World.Time().NowPrecise()));
}

void InputSystem::DispatchFingers(const FingerTracker::Changes& changes) {
    for (Finger* finger : changes.down)
        OnFingerDown.Invoke(*finger);
    for (Finger* finger : changes.update)
        OnFingerUpdate.Invoke(*finger);
    for (Finger* finger : changes.up)
        OnFingerUp.Invoke(*finger);
    for (Finger* finger : changes.tap)
        OnFingerTap.Invoke(*finger);
}

bool InputSystem::Held(const std::bitset<kKeyCodeCount>& held, KeyCode key) const {
    auto index = static_cast<std::size_t>(key);
    // The range check comes first because test() throws on an index outside the set.
    return index < kKeyCodeCount && held.test(index);
}

bool InputSystem::GetKey(KeyCode key) const {
    return Held(m_Held, key);
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return Held(m_Held, key) && !Held(m_PreviousHeld, key);
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return !Held(m_Held, key) && Held(m_PreviousHeld, key);
}

void InputSystem::ReportOnce(const std::string& key, const std::string& message) const {
    // insert reports true only for a new key. The keys carry a prefix, so one missing name is
    // logged once as an axis and once as a button.
    if (m_Reported.insert(key).second)
        Log::Error(message);
}

bool InputSystem::ValidMouseButton(int button) const {
    if (button >= 0 && button < kMouseButtonCount)
        return true;
    ReportOnce("mouse:" + std::to_string(button), "Invalid mouse button index " + std::to_string(button));
    return false;
}

bool InputSystem::GetMouseButton(int button) const {
    return ValidMouseButton(button) && GetKey(MouseButtonKey(button));
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return ValidMouseButton(button) && GetKeyDown(MouseButtonKey(button));
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return ValidMouseButton(button) && GetKeyUp(MouseButtonKey(button));
}

bool InputSystem::KnownName(std::string_view kind, std::string_view name) const {
    if (m_Axes.Has(name))
        return true;
    std::string text(name);
    ReportOnce(std::string(kind) + ":" + text,
               "Input " + std::string(kind) + " '" + text + "' is not set up");
    return false;
}

float InputSystem::GetAxis(std::string_view name) const {
    return KnownName("axis", name) ? m_Axes.Value(name) : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    return KnownName("axis", name) ? m_Axes.RawValue(name) : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const {
    return KnownName("button", name) && m_Axes.ButtonHeld(name, m_Held);
}

// The edge belongs to the name, not to one key: pressing a second positive key while the first is
// held gives no new down.
bool InputSystem::GetButtonDown(std::string_view name) const {
    return KnownName("button", name) && m_Axes.ButtonHeld(name, m_Held) &&
           !m_Axes.ButtonHeld(name, m_PreviousHeld);
}

// True only once the last held positive key of the name is released.
bool InputSystem::GetButtonUp(std::string_view name) const {
    return KnownName("button", name) && !m_Axes.ButtonHeld(name, m_Held) &&
           m_Axes.ButtonHeld(name, m_PreviousHeld);
}

std::vector<std::string> InputSystem::JoystickNames() const {
    return m_Source ? m_Source->JoystickNames() : std::vector<std::string>{};
}

}  // namespace engine
