#pragma once
// Number formatting behind Format, FormatInt and FormatFloat, pinned to the invariant culture
// ("," groups thousands, "." is the decimal point, "-" the sign, "NaN", "Infinity", "-Infinity").
//
// Standard formats are one letter and an optional precision 0-99:
//   D  integers only: digits, zero-padded to the precision
//   F  fixed decimals (default 2)       N  F with thousands groups (default 2)
//   P  value x 100, grouped, then " %" (default 2)
//   G  general: shortest round-trip text with no precision, else that many significant digits;
//      scientific ("1E+20", "1E-05") when the decimal exponent is below -4 or at least the digit limit
//   R  shortest round-trip text (floats only)
// Any other text is a custom pattern: "0" and "#" digit placeholders, "." decimal point, ","
// grouping (between placeholders) or scaling by 1000 (right before the point), "%" (value x 100),
// quoted literals and "\" escapes. Exponents ("0E+0") and ";" sections are not supported.
//
// Rounding is half away from zero on the exact binary value. Floats keep their sign after rounding
// to zero ("-0"). Custom patterns first round a double to 15 and a float to 7 significant digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/DecimalNumber.h"

namespace engine {

using NumberValue = std::variant<std::int64_t, std::uint64_t, float, double>;

enum class NumberKind { Integer, Single, Double };

// nullopt when the format does not apply: D or R on the wrong kind, an unknown letter, a
// precision above 99, or an unsupported custom pattern.
std::optional<std::string> TryFormatNumber(const NumberValue& value, std::string_view format);

std::optional<std::string> FormatCustomNumber(DecimalNumber number, NumberKind kind,
                                              std::string_view pattern);

// "1234567" -> "1,234,567"; "" -> "0".
std::string GroupThousands(std::string_view integerDigits);

}  // namespace engine
