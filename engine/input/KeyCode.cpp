/*
 * Converts key codes to names and back. A name comes from the table, from letter arithmetic or
 * from a numbered run, and parsing compares against those same names, so both directions agree. A
 * new enumerator must fit one of the three, or it is named "Unknown".
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Names of the keys before Alpha0, in enumerator order.
constexpr std::array<std::string_view, 33> kNamedKeys = {
    "None",      "Backspace",  "Tab",       "Return",      "Escape",       "Space",        "Delete",
    "Insert",    "Home",       "End",       "PageUp",      "PageDown",     "UpArrow",      "DownArrow",
    "LeftArrow", "RightArrow", "LeftShift", "RightShift",  "LeftControl",  "RightControl", "LeftAlt",
    "RightAlt",  "Minus",      "Equals",    "LeftBracket", "RightBracket", "Backslash",    "Semicolon",
    "Quote",     "BackQuote",  "Comma",     "Period",      "Slash"};
// Catches a wrong number of names but not a wrong order, which would mislabel keys.
static_assert(kNamedKeys.size() == static_cast<std::size_t>(KeyCode::Alpha0));

// A run of keys named prefix + a counter: Alpha0..Alpha9, F1..F12, Mouse0.., JoystickButton0..
struct NumberedRun {
    KeyCode first;
    KeyCode last;
    std::string_view prefix;
    int firstNumber;
};
// Enumerators within a run must stay consecutive, since the number is the distance from first.
constexpr std::array<NumberedRun, 4> kNumberedRuns = {{
    {KeyCode::Alpha0, KeyCode::Alpha9, "Alpha", 0},
    {KeyCode::F1, KeyCode::F12, "F", 1},
    {KeyCode::Mouse0, KeyCode::Mouse4, "Mouse", 0},
    {KeyCode::JoystickButton0, KeyCode::JoystickButton19, "JoystickButton", 0},
}};

}  // namespace

std::string KeyCodeName(KeyCode key) {
    auto index = static_cast<int>(key);
    if (index < static_cast<int>(kNamedKeys.size()))
        return std::string(kNamedKeys[index]);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + index - static_cast<int>(KeyCode::A)));
    for (const NumberedRun& run : kNumberedRuns) {
        if (key >= run.first && key <= run.last) {
            // For F3 the distance from F1 is 2, and firstNumber 1 makes it 3.
            return std::string(run.prefix) +
                   std::to_string(run.firstNumber + index - static_cast<int>(run.first));
        }
    }
    return "Unknown";
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // Starts at 1 to skip None.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        if (KeyCodeName(key) == name)
            return key;
    }
    return std::nullopt;
}

}  // namespace engine
