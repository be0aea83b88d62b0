#pragma once
// The input of a window: SDL events (keyboard, mouse, wheel, touch fingers, game controllers) folded
// into the state the input system polls each frame. Mouse events SDL makes up from touches are
// ignored (the touches themselves arrive as fingers); losing the window's focus releases every key and
// button, so nothing stays held while the player is elsewhere.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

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
    // Window size in pixels: flips SDL's top-down y and scales normalised touch positions.
    void SetWindowSize(int width, int height);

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
    // Connection order, which is the joystick order the game sees.
    std::vector<std::pair<SDL_JoystickID, Controller>> m_Controllers;
    std::map<SDL_FingerID, int> m_TouchIds;
};

}  // namespace engine
