#pragma once
// Physical controls that can be held: keyboard keys, mouse buttons and gamepad buttons (of any pad).
// Names ("A", "Space", "LeftArrow", "Mouse0", "JoystickButton3") are the enumerator names; the input
// map uses them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint16_t {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Quote,
    BackQuote,
    Comma,
    Period,
    Slash,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    JoystickButton0,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    JoystickButton10,
    JoystickButton11,
    JoystickButton12,
    JoystickButton13,
    JoystickButton14,
    JoystickButton15,
    JoystickButton16,
    JoystickButton17,
    JoystickButton18,
    JoystickButton19,
    Count
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 5;
inline constexpr int kJoystickButtonCount = 20;

constexpr KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
constexpr KeyCode JoystickButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}
// Keys a keyboard reports (everything before the mouse buttons).
constexpr bool IsKeyboardKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Mouse0;
}

std::string KeyCodeName(KeyCode key);
// Exact, case-sensitive name; nullopt for an unknown name or "None".
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
