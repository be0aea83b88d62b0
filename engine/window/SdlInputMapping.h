#pragma once
// Translation of SDL's device codes into the engine's: keyboard scancodes (the key's place on the
// keyboard, so WASD stays WASD on any layout) to key codes, mouse buttons to the engine's order
// (left, right, middle, back, forward), and game controller axes and buttons to the gamepad layout of
// JoystickSnapshot.

#include <SDL.h>

#include <optional>

#include "engine/input/KeyCode.h"

namespace engine {

struct SdlInputMapping {
    // nullopt for a key the engine has no code for.
    static std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);
    // 0..kMouseButtonCount-1; -1 for a button the engine does not know.
    static int MouseButtonIndex(Uint8 sdlButton);
    // Index into JoystickSnapshot::buttons; -1 for a button outside the layout.
    static int ControllerButtonIndex(Uint8 sdlButton);
    // Index into JoystickSnapshot::axes; -1 for an axis outside the layout.
    static int ControllerAxisIndex(Uint8 sdlAxis);
    // Sticks to -1..1 (y positive when pushed down, as SDL reports it), triggers to 0..1.
    static float ControllerAxisValue(Uint8 sdlAxis, Sint16 raw);

    static constexpr int kAxisCount = 6;
    static constexpr int kButtonCount = 15;
};

}  // namespace engine
