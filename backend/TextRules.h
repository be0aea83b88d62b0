#pragma once
// Syntax rules for the texts that accounts carry. Lengths count UTF-16 code units, like the client.

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

class TextRules {
public:
    static constexpr std::size_t MIN_PASSWORD = 6;
    static constexpr std::size_t MAX_PASSWORD = 100;
    static constexpr std::size_t MIN_DISPLAY_NAME = 3;
    static constexpr std::size_t MAX_DISPLAY_NAME = 25;
    static constexpr std::size_t MAX_EMAIL = 254;

    // An address (the RFC 5322 address form) of dot-atoms: local part of RFC 5322 atext characters (at most 64), "@", and a
    // domain of letter-digit-hyphen labels separated by dots.
    static bool IsValidEmail(std::string_view email);
    static bool IsValidPassword(std::string_view password);
    // Printable text without control characters or surrounding blanks, within the name lengths.
    static bool IsValidDisplayName(std::string_view name);
    // The key under which display names must be unique: ASCII letters folded to lower case.
    static std::string NameKey(std::string_view name);
    // Identifiers chosen by clients (custom ids, match ids): letters, digits, "-", "_", "." and
    // ":" only, 1 to maxLength characters.
    static bool IsValidIdentifier(std::string_view text, std::size_t maxLength);
};

}  // namespace backend
