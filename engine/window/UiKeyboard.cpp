/*
 * Routes typed text and two editing keys to the widget currently selected in the world's
 * EventSystem, which holds all the state used here.
 */
#include "engine/window/UiKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine {

InputField* UiKeyboard::EditingField(World& world) {
    auto* field = dynamic_cast<InputField*>(EventSystem::Of(world).CurrentSelectable());
    return field && field->IsFocused() ? field : nullptr;
}

bool UiKeyboard::Type(World& world, std::string_view text) {
    InputField* field = EditingField(world);
    // Also false when the field itself refuses the text.
    return field && field->AppendText(text);
}

bool UiKeyboard::Press(World& world, Key key) {
    switch (key) {
        case Key::Submit:
            // Unlike Backspace, this needs no field in editing.
            return EventSystem::Of(world).Submit();
        case Key::Backspace: {
            InputField* field = EditingField(world);
            return field && field->Backspace();
        }
    }
    return false;
}

}  // namespace engine
