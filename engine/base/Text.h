#pragma once
// Small string helpers. Parsing is culture-independent: "." is the only decimal point and no
// thousands separators are read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Lower-cases A-Z only; every other byte (UTF-8 included) is kept.
std::string ToLowerAscii(std::string_view text);

// Removes ASCII white space (space, \t, \n, \v, \f, \r) at both ends.
std::string_view TrimAscii(std::string_view text);

// Removes Unicode white space (ASCII blanks, U+00A0, U+2000..U+200A, U+3000, ...) at both ends.
std::string_view Trim(std::string_view text);

// Parts between separators, empty ones included: "a,,b" -> {"a", "", "b"}; "" -> {""}.
std::vector<std::string> Split(std::string_view text, char separator);

// Every occurrence of `from`, left to right without overlap. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be the number, apart from ASCII white space at either end: an optional sign
// and decimal digits. nullopt on anything else or on overflow.
std::optional<std::int64_t> ParseInt(std::string_view text);

// Decimal digits with an optional sign, point and exponent ("1.5", "-.5", "2e3"), white space
// allowed at either end. nullopt for "NaN", "Infinity", out-of-range values and anything else.
std::optional<double> ParseFloat(std::string_view text);

// "True" or "False" in any letter case, white space allowed at either end.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace engine
