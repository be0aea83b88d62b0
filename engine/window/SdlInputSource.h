#pragma once
// The input of a window: SDL events (keyboard, mouse, wheel, touch fingers, game controllers) folded
// into the state the input system polls each frame. Mouse events SDL makes up from touches are
// ignored (the touches themselves arrive as fingers); losing the window's focus releases every key and
// button, so nothing stays held while the player is elsewhere.
//
// While the mouse is captured (relative mode: the cursor hidden and held in the window) the reported
// mouse position moves by the relative motion SDL reports, without bounds, so that the mouse delta the
// game reads keeps telling how far the mouse moved.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/window/WindowCoordinates.h"

namespace engine {

class SdlInputSource : public InputSource {
public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(InputSnapshot& snapshot) override;
    std::vector<std::string> JoystickNames() const override;

    // Folds one event into the state; events of no interest are ignored.
    void HandleEvent(const SDL_Event& event);
    // A window whose points are pixels: flips SDL's top-down y and scales normalised touch positions.
    void SetWindowSize(int width, int height);
    // The window's size in points (the mouse's unit) and its drawable size in pixels (the screen's).
    void SetWindowSizes(Vec2 windowPoints, Vec2 drawablePixels);
    const WindowMetrics& Metrics() const { return m_Metrics; }
    // The state the next poll reports (the wheel counts what turned since the last poll).
    const InputSnapshot& State() const { return m_State; }
    // Relative mouse motion moves the reported position while captured (see above).
    void SetMouseCaptured(bool captured) { m_MouseCaptured = captured; }
    bool MouseCaptured() const { return m_MouseCaptured; }
    // Whether the cursor is over the window (since it entered or last moved there). The mouse itself
    // is always reported present.
    bool MouseInWindow() const { return m_MouseInWindow; }

    // A controller SDL reported with this instance id (opening it is up to the caller; a handle, when
    // given, is closed on disconnect).
    void ConnectController(SDL_JoystickID id, std::string name, SDL_GameController* handle = nullptr);
    void DisconnectController(SDL_JoystickID id);

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        JoystickSnapshot state;
    };

    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleFinger(const SDL_TouchFingerEvent& finger, bool touching);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button);
    void HandleWindowEvent(const SDL_WindowEvent& window);
    void OpenController(int deviceIndex);
    void ReleaseEverything();
    Vec2 ScreenPoint(float x, float y) const;
    int TouchIdFor(SDL_FingerID finger);

    InputSnapshot m_State;
    WindowMetrics m_Metrics;
    bool m_MouseCaptured = false;
    bool m_MouseInWindow = false;
    // Connection order, which is the joystick order the game sees.
    std::vector<std::pair<SDL_JoystickID, Controller>> m_Controllers;
    std::map<SDL_FingerID, int> m_TouchIds;
};

}  // namespace engine
