// Which characters an InputField takes, by content type and character limit.

#include <string_view>

#include "engine/base/Utf16.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
// Letters beyond ASCII cannot be told from other symbols without a character database; names keep
// them as typed.
bool IsNameLetter(char32_t c) {
    return IsAsciiLetter(c) || c > 0x7F;
}

// Empty text yields a space, so ValidateName treats the start of the text as the start of a word.
// The bytes of a multi-byte UTF-8 character are above ASCII, so they cannot match the ASCII
// characters the callers compare with.
char LastByte(const std::string& text) {
    return text.empty() ? ' ' : text.back();
}

char32_t ValidateNumber(const std::string& text, char32_t c, bool decimal) {
    if (IsDigit(c))
        return c;
    // A minus passes only as the first character.
    if (c == U'-' && text.empty())
        return c;
    // The first point passes wherever it stands, so ".5" is kept, while "1.2.3" comes out of
    // Filtered as "1.23".
    if (decimal && c == U'.' && text.find('.') == std::string::npos)
        return c;
    return 0;
}

// Corrects case instead of rejecting: "o'NEIL smith" becomes "O'Neil Smith". After an apostrophe a
// letter keeps the case it was typed in, so "o'neil" becomes "O'neil".
char32_t ValidateName(const std::string& text, char32_t c) {
    const char last = LastByte(text);
    if (IsNameLetter(c)) {
        if (IsLower(c) && last == ' ')
            return c - U'a' + U'A';
        if (IsUpper(c) && last != ' ' && last != '\'')
            return c - U'A' + U'a';
        return c;
    }
    // One apostrophe is allowed in the whole text, not one per word.
    if (c == U'\'')
        return !text.empty() && last != ' ' && last != '\'' && text.find('\'') == std::string::npos ? c : 0;
    if (c == U' ')
        return !text.empty() && last != ' ' && last != '\'' ? c : 0;
    return 0;
}

char32_t ValidateEmail(const std::string& text, char32_t c) {
    static constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~";
    if (IsAsciiLetter(c) || IsDigit(c))
        return c;
    if (c == U'@')
        return text.find('@') == std::string::npos ? c : 0;
    if (kSpecial.find(c) != std::u32string_view::npos)
        return c;
    if (c == U'.')
        return LastByte(text) != '.' ? c : 0;
    return 0;
}

}  // namespace

// Returns the character to insert, possibly changed, or 0 to reject it. text is what precedes the
// character.
char32_t InputField::Validate(const std::string& text, char32_t c) const {
    if (c == 0)
        return 0;
    const bool lineBreak = c == U'\n' || c == U'\r' || c == U'\t';
    if (lineBreak && LineType == InputLineType::SingleLine)
        return 0;
    switch (ContentType) {
        case InputContentType::Standard:
        case InputContentType::Password:
            return c;
        case InputContentType::IntegerNumber:
        case InputContentType::Pin:
            return ValidateNumber(text, c, false);
        case InputContentType::DecimalNumber:
            return ValidateNumber(text, c, true);
        case InputContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case InputContentType::Name:
            return ValidateName(text, c);
        case InputContentType::EmailAddress:
            return ValidateEmail(text, c);
    }
    return 0;
}

// Each character is checked against the text built so far, so earlier accepted characters count;
// current itself is taken unchecked.
std::string InputField::Filtered(std::string_view current, std::string_view typed) const {
    std::string text(current);
    std::size_t units = Utf16Length(text);
    // The loop has no step of its own and relies on DecodeUtf8 to move position on, also past
    // rejected characters.
    for (std::size_t position = 0; position < typed.size();) {
        const char32_t character = Validate(text, DecodeUtf8(typed, position));
        if (character == 0)
            continue;
        const std::size_t width = character > 0xFFFF ? 2 : 1;
        // The limit counts UTF-16 units, and zero or less means none. With limit 3 and 2 units
        // used, a character of width 2 ends the input, even if a narrower one follows.
        if (CharacterLimit > 0 && units + width > static_cast<std::size_t>(CharacterLimit))
            break;
        AppendUtf8(text, character);
        units += width;
    }
    return text;
}

}  // namespace engine
