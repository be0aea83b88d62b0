/*
 * Creates random version 4 GUIDs as 36 characters of lower-case text and checks whether a string
 * has that shape. Both directions share the hyphen positions in kHyphens.
 */
#include "engine/base/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/base/Log.h"

namespace engine {
namespace {

using GuidBytes = std::array<unsigned char, 16>;

// Offsets in the finished text, hyphens included, which give groups of 8, 4, 4, 4 and 12 digits.
constexpr std::size_t kHyphens[] = {8, 13, 18, 23};

GuidBytes RandomBytes() {
    GuidBytes bytes{};
    if (RAND_bytes(bytes.data(), int(bytes.size())) == 1)
        return bytes;
    Log::Error("Guid: RAND_bytes failed; using std::random_device");
    std::random_device device;
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(device());
    return bytes;
}

bool IsHyphenPosition(std::size_t i) {
    for (std::size_t hyphen : kHyphens) {
        if (i == hyphen)
            return true;
    }
    return false;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string NewGuid() {
    GuidBytes bytes = RandomBytes();
    // Replaces only the high half of the byte: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10xx
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The current length is the position of the next character, so the hyphen goes in before
        // this byte's two digits.
        if (IsHyphenPosition(text.size()))
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

// Accepts upper-case digits too, and does not check the version or variant bits.
bool IsGuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i) ? text[i] != '-' : !IsHexDigit(text[i]))
            return false;
    }
    return true;
}

}  // namespace engine
