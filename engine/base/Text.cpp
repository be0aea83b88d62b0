/*
 * Trims, cuts up, compares and parses text without consulting a locale. The trimming functions
 * only narrow a view, so their results point into the caller's buffer and live no longer than it
 * does. Both number parsers take the same path: trim ASCII blanks, strip a plus sign, run
 * std::from_chars, then insist that every character was used. Trim works on whole characters
 * through DecodeUtf8, while the other helpers work on bytes.
 */
#include "engine/base/Text.h"

#include <charconv>
#include <cmath>

#include "engine/base/Utf16.h"

namespace engine {
namespace {

bool IsUnicodeSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Start of the UTF-8 character that ends at `end` (exclusive).
std::size_t PreviousCharacterStart(std::string_view text, std::size_t end) {
    // `end` must be above 0, or the subtraction wraps round.
    std::size_t start = end - 1;
    // Continuation bytes look like 10xxxxxx, and a character has at most four bytes. For E3 80 80
    // with end 3, start goes 2, 1, 0 and stops on E3.
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

// Strips one leading '+' that a sign-aware parser would refuse; answers false for "+-1" and "+".
bool StripPlus(std::string_view& text) {
    // std::from_chars reads a leading '-' but refuses '+'.
    if (text.empty() || text.front() != '+')
        return true;
    text.remove_prefix(1);
    return !text.empty() && text.front() != '-';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only `text` is folded, so `lowerWord` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

}  // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        // DecodeUtf8 moves `next`, not `start`, so the break leaves `start` on the first character
        // to keep.
        if (!IsUnicodeSpace(DecodeUtf8(text, next)))
            break;
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        const std::size_t previous = PreviousCharacterStart(text, end);
        std::size_t position = previous;
        const char32_t c = DecodeUtf8(text, position);
        // The decoded character must end exactly at `end`. In "a " followed by a stray 80 byte,
        // the step back lands on the space, whose decoding stops one byte short; the loop ends and
        // both bytes are kept.
        if (position != end || !IsUnicodeSpace(c))
            break;
        end = previous;
    }
    return text.substr(start, end - start);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = text.find(separator); i != std::string_view::npos; i = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    // A trailing separator leaves `start` at text.size(), which yields a last empty part: "a,"
    // gives {"a", ""}.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would match at `start` forever without advancing.
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t start = 0;
    // The search goes on in the source, never in the output, so inserted text is not matched
    // again: "aaa" with "aa" to "a" gives "aa".
    for (std::size_t i = text.find(from); i != std::string_view::npos; i = text.find(from, start)) {
        out.append(text.substr(start, i - start));
        out.append(to);
        start = i + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
    text = TrimAscii(text);
    if (!StripPlus(text) || text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12abc" is caught only by
    // comparing the end pointer.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    text = TrimAscii(text);
    if (!StripPlus(text) || text.empty())
        return std::nullopt;
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    // from_chars also accepts "inf" and "nan", which are turned away here.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

}  // namespace engine
