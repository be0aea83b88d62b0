/*
 * Recovers a password from base64 text in two passes and a final conversion. Sextets validates the
 * whole text and yields one 6-bit value per character, Decode packs those into bytes, and the trip
 * through UTF-16 replaces malformed UTF-8.
 */
#include "online/LegacyPassword.h"

#include "engine/base/Utf16.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The sextets of the text without blanks and trailing padding; nullopt on any other character.
std::optional<std::string> Sextets(std::string_view base64) {
    std::string sextets;
    std::size_t padding = 0;
    for (char c : base64) {
        if (IsBlank(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = SextetOf(c);
        // Once a '=' was seen, only blanks and more '=' may follow.
        if (value < 0 || padding > 0)
            return std::nullopt;
        sextets.push_back(static_cast<char>(value));
    }
    // One character beyond a full group carries 6 bits, too few for a byte.
    if (padding > 2 || sextets.size() % 4 == 1)
        return std::nullopt;
    // Padding may be left out, but if present it must complete the group: "QQ" and "QQ==" pass,
    // "QQ=" does not.
    if (padding > 0 && (sextets.size() + padding) % 4 != 0)
        return std::nullopt;
    return sextets;
}

}  // namespace

std::optional<std::string> LegacyPassword::Decode(std::string_view base64) {
    std::optional<std::string> sextets = Sextets(base64);
    if (!sextets)
        return std::nullopt;
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char sextet : *sextets) {
        // For "QUI=" the values are 16, 20 and 8. After two, 12 bits hold 1044, and 1044 >> 4 is
        // 65, 'A'; the third gives 'B' and leaves 2 bits that are dropped.
        buffer = (buffer << 6) | static_cast<unsigned>(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return engine::ToUtf8(engine::ToUtf16(bytes));
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
