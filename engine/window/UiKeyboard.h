#pragma once
// Typing into the user interface: text the keyboard produces goes to the focused input field (the
// event system's selection, while it edits), Backspace deletes from it (also while held, as the key
// repeats), and Enter submits the selected widget (which ends or starts editing a field, presses a
// button). The gamepad's buttons are the game's (jump, fire) and do not drive the interface here.

#include <string_view>

namespace engine {

class InputField;
class World;

class UiKeyboard {
public:
    enum class Key { Submit, Backspace };

    // Text typed (UTF-8); false when no field is editing.
    static bool Type(World& world, std::string_view text);
    static bool Press(World& world, Key key);
    // The selected input field while it edits; nullptr otherwise.
    static InputField* EditingField(World& world);
};

}  // namespace engine
