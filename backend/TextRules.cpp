/*
 * Decides whether emails, passwords, display names and identifiers are well formed, and builds the
 * key for comparing display names. An email is split at its last "@" and each half goes to its own
 * helper, which checks lengths and dots before single characters. The functions keep no state and
 * report a refusal as false, without a reason.
 */
#include "backend/TextRules.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/Utf16.h"

namespace backend {
namespace {

// The cast is needed because isalnum is undefined for negative char values, which UTF-8 bytes can
// be.
bool IsAsciiAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The dot is not in this set; IsValidLocalPart admits it separately, since its position matters.
bool IsAtext(char c) {
    static constexpr std::string_view SPECIALS = "!#$%&'*+-/=?^_`{|}~";
    return IsAsciiAlnum(c) || SPECIALS.find(c) != std::string_view::npos;
}

bool IsValidLocalPart(std::string_view local) {
    // The emptiness test must come first, because front() and back() need at least one character.
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.')
        return false;
    if (local.find("..") != std::string_view::npos)
        return false;
    return std::all_of(local.begin(), local.end(), [](char c) { return c == '.' || IsAtext(c); });
}

bool IsValidLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return c == '-' || IsAsciiAlnum(c); });
}

bool IsValidDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253)
        return false;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = domain.find('.', start);
        // The last label runs to the end of the text. A trailing dot, as in "a.b.", leaves an
        // empty last label, which IsValidLabel refuses; a domain of one label is accepted.
        if (!IsValidLabel(domain.substr(start, dot == std::string_view::npos ? dot : dot - start)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

}  // namespace

bool TextRules::IsValidEmail(std::string_view email) {
    if (email.size() > MAX_EMAIL)
        return false;
    // Splitting at the last "@" leaves any earlier one in the local part, where it is not an
    // allowed character: "a@b@c" is refused.
    std::size_t at = email.rfind('@');
    if (at == std::string_view::npos)
        return false;
    return IsValidLocalPart(email.substr(0, at)) && IsValidDomain(email.substr(at + 1));
}

bool TextRules::IsValidPassword(std::string_view password) {
    std::size_t length = engine::Utf16Length(password);
    return length >= MIN_PASSWORD && length <= MAX_PASSWORD;
}

bool TextRules::IsValidDisplayName(std::string_view name) {
    std::size_t length = engine::Utf16Length(name);
    if (length < MIN_DISPLAY_NAME || length > MAX_DISPLAY_NAME)
        return false;
    // The minimum length checked above guarantees that front() and back() have a character to
    // read.
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    std::size_t position = 0;
    while (position < name.size()) {
        char32_t c = engine::DecodeUtf8(name, position);
        // Refuses the control ranges below 0x20 and from 0x7F to 0x9F, and U+FFFD, the Unicode
        // replacement character.
        if (c < 0x20 || c == 0x7F || c == 0xFFFD || (c >= 0x80 && c < 0xA0))
            return false;
    }
    return true;
}

// Folds byte by byte, so "Bob" and "BOB" share the key "bob", while accented letters that differ
// in case keep different keys.
std::string TextRules::NameKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return key;
}

bool TextRules::IsValidIdentifier(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

}  // namespace backend
