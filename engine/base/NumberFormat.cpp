/*
 * Turns an integer, float or double into text according to a format string. TryFormatNumber
 * settles NaN and the infinities first, then treats an empty format as G, and otherwise lets
 * ParseStandard choose between a standard format, a custom pattern and a refusal. Standard formats
 * work on a DecimalNumber: the value is rounded there, cut into integer and fraction digits, and
 * given its sign last. A nullopt from any step goes straight back to the caller as "this format
 * does not apply".
 */
#include "engine/base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

struct StandardFormat {
    char letter;    // upper case
    bool lower;     // 'g' writes "e" in exponents
    int precision;  // -1 when absent
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

enum class FormatShape { Standard, Custom, Invalid };

// A letter followed only by digits is a standard format (its precision must be 0-99); anything
// else is a custom pattern.
FormatShape ParseStandard(std::string_view format, StandardFormat& standard) {
    // Reads the first character unchecked, so the format must not be empty; TryFormatNumber
    // handles that case before calling.
    if (!IsLetter(format[0]))
        return FormatShape::Custom;
    const std::string_view digits = format.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit))
        return FormatShape::Custom;
    // Two digits at most keep the precision within 0-99: "F2" is Standard, "F100" is Invalid, and
    // "F2x" has already left as Custom.
    if (digits.size() > 2)
        return FormatShape::Invalid;
    standard.precision = -1;
    if (!digits.empty())
        std::from_chars(digits.data(), digits.data() + digits.size(), standard.precision);
    standard.lower = format[0] >= 'a';
    standard.letter = standard.lower ? char(format[0] - 'a' + 'A') : format[0];
    return FormatShape::Standard;
}

NumberKind KindOf(const NumberValue& value) {
    if (std::holds_alternative<float>(value))
        return NumberKind::Single;
    if (std::holds_alternative<double>(value))
        return NumberKind::Double;
    return NumberKind::Integer;
}

DecimalNumber ExactOf(const NumberValue& value) {
    return std::visit(
        [](auto v) {
            using T = decltype(v);
            // Integers keep their own branches because a double cannot hold every 64-bit value;
            // widening a float to double loses nothing.
            if constexpr (std::is_same_v<T, std::int64_t>)
                return DecimalNumber::FromInt(v);
            else if constexpr (std::is_same_v<T, std::uint64_t>)
                return DecimalNumber::FromUInt(v);
            else
                return DecimalNumber::Exact(double(v));
        },
        value);
}

// The float must reach Shortest as a float: widened to double first, 0.1f would need the digits
// 0.10000000149011612 to round-trip.
DecimalNumber ShortestOf(const NumberValue& value) {
    if (const float* single = std::get_if<float>(&value))
        return DecimalNumber::Shortest(*single);
    if (const double* real = std::get_if<double>(&value))
        return DecimalNumber::Shortest(*real);
    return ExactOf(value);
}

std::string Signed(const DecimalNumber& number, std::string body) {
    return number.negative ? "-" + body : body;
}

std::string FixedText(DecimalNumber number, int decimals, bool grouped, std::string_view suffix = {}) {
    // Rounding comes before the split so that a carry reaches the integer part: 9.996 with two
    // decimals gives "10.00". The number is a by-value copy, so the caller's stays unrounded.
    number.RoundToDecimals(decimals);
    std::string integer = number.IntegerDigits();
    // A value below 1 has no integer digits and still needs its "0"; GroupThousands supplies the
    // same zero on the other path.
    std::string text = grouped ? GroupThousands(integer) : (integer.empty() ? "0" : integer);
    if (decimals > 0)
        text += "." + number.FractionDigits(decimals);
    text += suffix;
    return Signed(number, std::move(text));
}

std::string ExponentText(int exponent, char letter) {
    std::string text(1, letter);
    text += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    // Exponents have at least two digits: 5 gives "E+05", -5 gives "E-05" and 100 gives "E+100".
    if (digits.size() < 2)
        text += '0';
    return text + digits;
}

// Plain digits when the decimal exponent fits the digit limit, scientific otherwise.
std::string GeneralText(const DecimalNumber& number, int maxDigits, char exponentLetter) {
    if (number.IsZero())
        return Signed(number, "0");
    const std::string& digits = number.digits;
    std::string text;
    // The digits stand for 0.digits x 10^scale, so the scientific exponent is scale - 1. With a
    // limit of 17, 1e20 has scale 21 and becomes "1E+20"; 0.00001 has scale -4 and becomes
    // "1E-05", while 0.0001 has scale -3 and stays plain.
    if (number.scale > maxDigits || number.scale < -3) {
        text = digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += ExponentText(number.scale - 1, exponentLetter);
    } else if (number.scale <= 0) {
        // The negated scale counts the zeros after the point: 0.0001 is digit "1" with scale -3,
        // giving "0." + "000" + "1".
        text = "0." + std::string(std::size_t(-number.scale), '0') + digits;
    } else {
        text = number.IntegerDigits();
        if (int(digits.size()) > number.scale)
            text += "." + digits.substr(std::size_t(number.scale));
    }
    return Signed(number, std::move(text));
}

std::optional<std::string> FormatGeneral(const NumberValue& value, StandardFormat format) {
    const NumberKind kind = KindOf(value);
    const char exponentLetter = format.lower ? 'e' : 'E';
    if (format.letter == 'R' && kind == NumberKind::Integer)
        return std::nullopt;
    // R ignores any precision, and G0 means the same as plain G.
    if (format.letter == 'R' || format.precision <= 0) {
        // Without a precision an integer is written out in full and never turns scientific.
        if (kind == NumberKind::Integer)
            return FixedText(ExactOf(value), 0, false);
        const DecimalNumber shortest = ShortestOf(value);
        // Short values stay plain ("100", not "1E+02") up to the round-trip digit count.
        const int roundTripDigits = kind == NumberKind::Single ? 9 : 17;
        // For example, float 1e8 has scale 9 and prints as "100000000", while 1e9 has scale 10,
        // over the limit of 9, and prints as "1E+09".
        return GeneralText(shortest, std::max(int(shortest.digits.size()), roundTripDigits), exponentLetter);
    }
    DecimalNumber number = ExactOf(value);
    // The precision serves as both the rounding and the digit limit: 1234 with G2 rounds to 1200,
    // whose scale 4 exceeds 2, so the text is "1.2E+03".
    number.RoundToDigits(format.precision);
    return GeneralText(number, format.precision, exponentLetter);
}

std::optional<std::string> FormatDecimalDigits(const NumberValue& value, int precision) {
    if (KindOf(value) != NumberKind::Integer)
        return std::nullopt;
    const DecimalNumber number = ExactOf(value);
    std::string digits = number.IntegerDigits();
    if (digits.empty())
        digits = "0";
    // An absent precision is -1 and never pads. Zeros go in before the sign, so -5 with D3 gives
    // "-005"; the comparison also keeps the unsigned subtraction from wrapping.
    if (int(digits.size()) < precision)
        digits.insert(0, std::size_t(precision) - digits.size(), '0');
    return Signed(number, std::move(digits));
}

std::optional<std::string> FormatStandard(const NumberValue& value, StandardFormat format) {
    // The default of 2 is for F, N and P only; D and G receive the raw precision, where -1 has its
    // own meaning.
    const int decimals = format.precision < 0 ? 2 : format.precision;
    switch (format.letter) {
        case 'D':
            return FormatDecimalDigits(value, format.precision);
        case 'F':
            return FixedText(ExactOf(value), decimals, false);
        case 'N':
            return FixedText(ExactOf(value), decimals, true);
        case 'P': {
            DecimalNumber number = ExactOf(value);
            // Scaling precedes rounding so the decimals count in the percentage: 0.125 with P0
            // becomes 12.5 and then "13 %".
            number.Shift(2);
            return FixedText(number, decimals, true, " %");
        }
        case 'G':
        case 'R':
            return FormatGeneral(value, format);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> NonFiniteText(const NumberValue& value) {
    // Stays 0 for integers, which therefore fall through both tests to nullopt.
    double real = 0;
    if (const float* single = std::get_if<float>(&value))
        real = *single;
    else if (const double* d = std::get_if<double>(&value))
        real = *d;
    if (std::isnan(real))
        return "NaN";
    if (std::isinf(real))
        return real < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

// Custom patterns see a double at 15 and a float at 7 significant digits, so "0.##########" shows
// 0.1f as "0.1" rather than its binary tail.
DecimalNumber CustomInputOf(const NumberValue& value) {
    DecimalNumber number = ExactOf(value);
    const NumberKind kind = KindOf(value);
    if (kind == NumberKind::Double)
        number.RoundToDigits(15);
    if (kind == NumberKind::Single)
        number.RoundToDigits(7);
    return number;
}

}  // namespace

std::string GroupThousands(std::string_view integerDigits) {
    if (integerDigits.empty())
        return "0";
    std::string out;
    out.reserve(integerDigits.size() + integerDigits.size() / 3);
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234567" that is at indexes 1 and 4. The i > 0 test stops "123456" from
        // starting with a comma.
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            out += ',';
        out += integerDigits[i];
    }
    return out;
}

std::optional<std::string> TryFormatNumber(const NumberValue& value, std::string_view format) {
    // Must run first: the digit code below expects finite values. As a result NaN and the
    // infinities ignore the format, even one that would be refused for a finite number.
    if (auto text = NonFiniteText(value))
        return text;
    if (format.empty())
        return FormatGeneral(value, StandardFormat{'G', false, -1});
    StandardFormat standard{};
    switch (ParseStandard(format, standard)) {
        case FormatShape::Standard:
            return FormatStandard(value, standard);
        case FormatShape::Custom:
            return FormatCustomNumber(CustomInputOf(value), KindOf(value), format);
        case FormatShape::Invalid:
            break;
    }
    return std::nullopt;
}

}  // namespace engine
