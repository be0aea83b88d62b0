/*
 * Converts between UTF-8 and UTF-16, and measures or cuts UTF-8 in 16-bit units without building
 * the UTF-16 string. Everything that reads UTF-8 here steps through DecodeUtf8, and everything
 * that writes it goes through AppendUtf8, so the handling of malformed input sits in those two.
 * The functions share no state.
 */
#include "engine/base/Utf16.h"

#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::size_t UnitsOf(char32_t codePoint) {
    return codePoint >= 0x10000 ? 2 : 1;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// What a lead byte says about its sequence: how many bytes follow, its own payload bits, and the
// limits for the byte right after it.
struct LeadByte {
    int continuations;  // -1: not a lead byte
    char32_t bits;
    std::uint8_t firstLow;  // allowed range of the first continuation byte
    std::uint8_t firstHigh;
};

LeadByte ReadLead(std::uint8_t byte) {
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. Together with
    // 80..BF and F5..FF they fall through to -1.
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1, char32_t(byte & 0x1F), 0x80, 0xBF};
    if (byte >= 0xE0 && byte <= 0xEF) {
        // E0 would be overlong below A0; ED A0..BF would encode a surrogate.
        return {2, char32_t(byte & 0x0F), std::uint8_t(byte == 0xE0 ? 0xA0 : 0x80),
                std::uint8_t(byte == 0xED ? 0x9F : 0xBF)};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        // F0 would be overlong below 90; F4 90 and above is past U+10FFFF.
        return {3, char32_t(byte & 0x07), std::uint8_t(byte == 0xF0 ? 0x90 : 0x80),
                std::uint8_t(byte == 0xF4 ? 0x8F : 0xBF)};
    }
    return {-1, 0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<std::uint8_t>(text[position]);
    // The first byte is consumed before any check, so each call advances by at least one byte and
    // the callers' loops end even on malformed text.
    ++position;
    if (lead < 0x80)
        return lead;
    const LeadByte info = ReadLead(lead);
    if (info.continuations < 0)
        return kReplacement;
    char32_t codePoint = info.bits;
    std::uint8_t low = info.firstLow;
    std::uint8_t high = info.firstHigh;
    for (int i = 0; i < info.continuations; ++i) {
        if (position >= text.size())
            return kReplacement;
        const auto byte = static_cast<std::uint8_t>(text[position]);
        // The offending byte is not consumed: it starts the next character.
        if (byte < low || byte > high)
            return kReplacement;
        // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
        ++position;
        // Only the first continuation byte has a narrowed range; later ones may be anything in
        // 80..BF.
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form, so they are replaced before
    // the length is chosen.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        // U+1F600 comes out as F0 9F 98 80.
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // The loop header has no step because DecodeUtf8 advances `position` by reference.
    for (std::size_t position = 0; position < utf8.size();)
        units += UnitsOf(DecodeUtf8(utf8, position));
    return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    // start + length could wrap round, so the end is capped; a caller may pass the largest size_t
    // as length to mean "up to the end".
    const std::size_t end = length > std::numeric_limits<std::size_t>::max() - start
                                ? std::numeric_limits<std::size_t>::max()
                                : start + length;
    std::string out;
    std::size_t unit = 0;
    for (std::size_t position = 0; position < utf8.size() && unit < end;) {
        const char32_t codePoint = DecodeUtf8(utf8, position);
        const std::size_t width = UnitsOf(codePoint);
        // With a two-unit character between "a" and "b", start 2 and length 2 give end 4. The
        // middle character begins at unit 1, before the range, and is dropped; "b" at unit 3 is
        // kept.
        if (unit >= start && unit + width <= end)
            AppendUtf8(out, codePoint);
        unit += width;
    }
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No UTF-8 byte yields more than one unit (four bytes make two), so this is enough for the
    // whole result.
    out.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        const char32_t codePoint = DecodeUtf8(utf8, position);
        if (codePoint < 0x10000) {
            out += char16_t(codePoint);
        } else {
            // U+1F600 has offset 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
            // 0x200, give DE00.
            const char32_t offset = codePoint - 0x10000;
            out += char16_t(0xD800 + (offset >> 10));
            out += char16_t(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a lower bound: one unit can need three bytes, so the string may still grow.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // The low half was used together with the high one and must not be read again as a
            // lone surrogate.
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

}  // namespace engine
