#pragma once
// A single- or multi-line text entry. Text, typing and the character limit count UTF-16 code units
// (a character outside the Basic Multilingual Plane, like most emoji, counts 2); a character that
// would pass the limit is dropped whole, with everything after it.
//
// The content type decides which characters are taken, whether they are typed or set:
//   Standard, Password   anything (single-line fields drop line breaks and tabs)
//   IntegerNumber, Pin   digits, and "-" as the first character
//   DecimalNumber        as IntegerNumber, plus one "."
//   Alphanumeric         ASCII letters and digits
//   Name                 letters, single spaces and one apostrophe; each word starts upper-case and
//                        goes on lower-case (ASCII letters; other letters are kept as typed)
//   EmailAddress         ASCII letters and digits, one "@", "!#$%&'*+-/=?^_`{|}~", and "." not twice
//                        in a row
// Password and Pin show one "*" per character in the label.
//
// OnValueChanged is raised when the text really changes (typed or set), never by
// SetTextWithoutNotify; OnEndEdit when a focused field loses focus or is submitted.

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};
DUNMARCH_ENUM_NAMES(InputContentType, {{InputContentType::Standard, "Standard"},
                                       {InputContentType::IntegerNumber, "IntegerNumber"},
                                       {InputContentType::DecimalNumber, "DecimalNumber"},
                                       {InputContentType::Alphanumeric, "Alphanumeric"},
                                       {InputContentType::Name, "Name"},
                                       {InputContentType::EmailAddress, "EmailAddress"},
                                       {InputContentType::Password, "Password"},
                                       {InputContentType::Pin, "Pin"}})

enum class InputLineType { SingleLine, MultiLineSubmit, MultiLineNewline };
DUNMARCH_ENUM_NAMES(InputLineType, {{InputLineType::SingleLine, "SingleLine"},
                                    {InputLineType::MultiLineSubmit, "MultiLineSubmit"},
                                    {InputLineType::MultiLineNewline, "MultiLineNewline"}})

class InputField : public Selectable {
    DUNMARCH_COMPONENT(InputField)

public:
    // UTF-16 units; 0 means no limit.
    int CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    InputLineType LineType = InputLineType::SingleLine;
    bool ReadOnly = false;
    // The label that shows the text, and the graphic shown while the text is empty.
    Handle<Text> TextComponent;
    Handle<Graphic> Placeholder;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Validated and limited like typed text.
    void SetText(std::string_view text) { Replace(Filtered("", text), true); }
    void SetTextWithoutNotify(std::string_view text) { Replace(Filtered("", text), false); }
    // Typing at the end of the text; refused (false) while read-only or not interactable.
    bool AppendText(std::string_view typed);
    // Deletes the last character; false when there is nothing to delete or typing is refused.
    bool Backspace();

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    // Ends editing; raises OnEndEdit when the field was focused.
    void DeactivateInputField();

    // What the label shows ("*" per character for Password and Pin).
    std::string DisplayText() const;
    // Rewrites the label and the placeholder from the text (after a change of content type).
    void ForceLabelUpdate();

    // `typed` appended to `current` as far as the content type and the limit allow.
    std::string Filtered(std::string_view current, std::string_view typed) const;

protected:
    void OnPointerClicked() override;
    void OnSubmitted() override;
    void OnDisabled() override;
    void OnCreate() override { ForceLabelUpdate(); }

private:
    // The character as it is taken after `text`, or 0 when refused.
    char32_t Validate(const std::string& text, char32_t character) const;
    void Replace(std::string text, bool notify);

    std::string m_Text;
    bool m_Focused = false;
};

}  // namespace engine
