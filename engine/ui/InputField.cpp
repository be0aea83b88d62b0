/*
 * Holds the edited text as UTF-8 and funnels changes through Replace, which refreshes the label
 * and placeholder before telling listeners. Typed and set text passes Filtered first. Clicks and
 * submits only move the focus state, and leaving focus raises OnEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf16.h"

namespace engine {

const TypeInfo& InputField::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<InputField, Selectable>("InputField", [](auto& t) {
        t.Field("Text", &InputField::m_Text);
        t.Field("CharacterLimit", &InputField::CharacterLimit);
        t.Field("ContentType", &InputField::ContentType);
        t.Field("LineType", &InputField::LineType);
        t.Field("ReadOnly", &InputField::ReadOnly);
        t.Field("TextComponent", &InputField::TextComponent);
        t.Field("Placeholder", &InputField::Placeholder);
    });
    return type;
}

void InputField::Replace(std::string text, bool notify) {
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    ForceLabelUpdate();
    if (notify)
        OnValueChanged.Invoke(m_Text);
}

bool InputField::AppendText(std::string_view typed) {
    if (ReadOnly || !IsInteractable())
        return false;
    Replace(Filtered(m_Text, typed), true);
    // True means typing was accepted, even if the filter dropped every character.
    return true;
}

bool InputField::Backspace() {
    if (ReadOnly || !IsInteractable() || m_Text.empty())
        return false;
    std::size_t last = m_Text.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to remove a whole character: for C3 A9
    // it moves from A9 to C3 and cuts both.
    while (last > 0 && (static_cast<unsigned char>(m_Text[last]) & 0xC0) == 0x80)
        --last;
    Replace(m_Text.substr(0, last), true);
    return true;
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    m_Focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!m_Focused)
        return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // OnEndEdit is not raised twice.
    m_Focused = false;
    OnEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClicked() {
    ActivateInputField();
}

void InputField::OnSubmitted() {
    if (m_Focused) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDisabled() {
    // Ends editing before the base class handles the disabling, so a focused field still reports
    // its text.
    DeactivateInputField();
    Selectable::OnDisabled();
}

std::string InputField::DisplayText() const {
    if (ContentType != InputContentType::Password && ContentType != InputContentType::Pin)
        return m_Text;
    std::string hidden;
    for (std::size_t position = 0; position < m_Text.size();) {
        // Advances position past one whole character, so a multi-byte character shows as a single
        // star.
        DecodeUtf8(m_Text, position);
        hidden += '*';
    }
    return hidden;
}

void InputField::ForceLabelUpdate() {
    if (Text* label = TextComponent.Get())
        label->SetText(DisplayText());
    if (Graphic* placeholder = Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
}

}  // namespace engine
