#pragma once
// The world's input: polled from an InputSource at the start of every frame (the input phase, before
// any hook), then answered to the game for the rest of that frame.
//
// Edges: GetKeyDown / GetKeyUp (and the mouse and named-button forms) are true only in the frame whose
// poll saw the change; GetKey while held. Finger events fire inside the poll, in this order: every new
// finger's OnFingerDown, every touching finger's OnFingerUpdate (each frame while down, the first frame
// included), every lifted finger's OnFingerUp, then OnFingerTap for the lifts that were taps.
// Named axes and buttons come from the input map (InputMap.h); asking for a name the map lacks logs an
// error once per name and answers 0 / false.

#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/FingerTracker.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputMap.h"
#include "engine/input/InputSource.h"

namespace engine {

class World;

class InputSystem : public WorldSystem {
public:
    static constexpr std::string_view kInputMapPath = "input/InputMap";

    // A null source reports nothing (no keys, no mouse, no touches). The map is loaded from
    // inputMapPath; empty: no named axes or buttons (a path that does not load is logged, and gives
    // the same).
    explicit InputSystem(World& world, std::shared_ptr<InputSource> source = nullptr,
                         std::string inputMapPath = std::string(kInputMapPath));

    // The world's input system, or nullptr when it has none.
    static InputSystem* Of(World& world);

    void SetSource(std::shared_ptr<InputSource> source) { m_Source = std::move(source); }
    // `source` names the map in error texts.
    void SetInputMap(const InputMap& map, std::string_view source);

    void PollInput() override;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    bool MousePresent() const { return m_Snapshot.mousePresent; }
    // Buttons 0 (left), 1 (right), 2 (middle), 3, 4; another index logs an error once and answers false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MousePosition() const { return m_Snapshot.mousePosition; }
    // Pixels moved since the previous poll; zero in the first frame a mouse is seen.
    Vec2 MouseDelta() const { return m_MouseDelta; }
    Vec2 MouseScrollDelta() const { return m_Snapshot.scrollDelta; }

    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // One entry per gamepad connected now, in the source's order (asked of the source, so it is right
    // before the first poll too).
    std::vector<std::string> JoystickNames() const;

    Event<Finger&> OnFingerDown;
    Event<Finger&> OnFingerUpdate;
    Event<Finger&> OnFingerUp;
    Event<Finger&> OnFingerTap;
    // Fingers touching now, in the order they went down.
    std::vector<Finger*> Fingers() const { return m_Fingers.Active(); }
    // A finger down now or lifted this frame; nullptr otherwise.
    const Finger* FindFinger(int index) const { return m_Fingers.Find(index); }
    Vec2 ScreenSize() const { return m_Snapshot.screenSize; }

private:
    bool Held(const std::bitset<kKeyCodeCount>& held, KeyCode key) const;
    std::bitset<kKeyCodeCount> HeldControls(const InputSnapshot& snapshot) const;
    bool KnownName(std::string_view kind, std::string_view name) const;
    bool ValidMouseButton(int button) const;
    void ReportOnce(const std::string& key, const std::string& message) const;
    void DispatchFingers(const FingerTracker::Changes& changes);

    World& m_World;
    std::shared_ptr<InputSource> m_Source;
    InputSnapshot m_Snapshot;
    bool m_MouseSeen = false;
    Vec2 m_MouseDelta{0};
    std::bitset<kKeyCodeCount> m_Held;
    std::bitset<kKeyCodeCount> m_PreviousHeld;
    InputAxes m_Axes;
    FingerTracker m_Fingers;
    mutable std::set<std::string, std::less<>> m_Reported;
};

}  // namespace engine
