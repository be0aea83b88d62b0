/*
 * Translates SDL's key, button and axis numbers into the engine's own, without keeping any state.
 * Keys come back as an optional and buttons or axes as an index, where -1 means the engine has no
 * place for them, so callers have to check before indexing. Axis positions are scaled separately
 * by ControllerAxisValue.
 */
#include "engine/window/SdlInputMapping.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Scancodes that are not in one of the contiguous runs below.
constexpr std::array<std::pair<SDL_Scancode, KeyCode>, 33> kSingleKeys = {{
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
}};

// Works only while both enumerations number a run in the same order without gaps: D lies three
// steps after A in each.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace

std::optional<KeyCode> SdlInputMapping::KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return KeyCode::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    // The runs above are settled by arithmetic, so only the remaining keys reach this linear
    // search.
    for (const auto& [sdl, key] : kSingleKeys)
        if (sdl == scancode)
            return key;
    return std::nullopt;
}

// SDL counts left, middle, right as 1, 2, 3, while here right comes before middle, so subtracting
// one would swap those two. GameWindow relies on left being 0.
int SdlInputMapping::MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

int SdlInputMapping::ControllerButtonIndex(Uint8 sdlButton) {
    // SDL's controller buttons A, B, X, Y, back, guide, start, stick presses, shoulders and pad
    // directions come in the order of the engine's gamepad layout.
    static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == kButtonCount - 1);
    // The assertion fixes the count at 15, so the numbers 0 to 14 pass through unchanged and SDL's
    // additional buttons after them give -1.
    return sdlButton < kButtonCount ? sdlButton : -1;
}

// As with the buttons, the numbers are passed through, and the assertion stops the build if the
// first or last axis no longer lines up.
int SdlInputMapping::ControllerAxisIndex(Uint8 sdlAxis) {
    static_assert(SDL_CONTROLLER_AXIS_LEFTX == 0 && SDL_CONTROLLER_AXIS_TRIGGERRIGHT == kAxisCount - 1);
    return sdlAxis < kAxisCount ? sdlAxis : -1;
}

float SdlInputMapping::ControllerAxisValue(Uint8 sdlAxis, Sint16 raw) {
    // The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than
    // -1 and is clamped.
    const float value = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    const bool trigger =
        sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger rests at 0 and has no negative side, so its result is kept within 0..1, while
    // sticks use -1..1.
    return trigger ? std::max(value, 0.0f) : value;
}

}  // namespace engine
