#pragma once
// UTF-16 view of UTF-8 text. Lengths, positions and substrings of the game's texts count 16-bit code
// units, as a UTF-16 string would: a character outside the Basic Multilingual Plane (most emoji)
// counts 2, every other character 1.
//
// Invalid UTF-8 decodes as U+FFFD, one unit for each maximal ill-formed subsequence (a lone
// continuation byte, a truncated sequence, an overlong form, an encoded surrogate), the replacement
// rule Unicode recommends. Texts produced here are always valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes the character at `position` and moves `position` past it. `position` must be below
// text.size(). Answers U+FFFD for an ill-formed sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& out, char32_t codePoint);

std::size_t Utf16Length(std::string_view utf8);

// The code units [start, start + length) of the text's UTF-16 form, as UTF-8. The range is clamped
// to the text (a start past the end answers ""). A character is kept only when both of its units
// lie inside the range: a cut through a surrogate pair drops that whole character, so the result
// may be one unit shorter at either end than asked.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);

std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace engine
