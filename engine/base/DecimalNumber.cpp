/*
 * Turns numbers into a digit string and a scale by letting to_chars print them and then taking the
 * text apart. Both text readers strip outer zeros, so a value has one form and zero is an empty
 * string with scale 0. Rounding and shifting then work on the digits and scale without
 * floating-point arithmetic, and IntegerDigits and FractionDigits lay the result out around the
 * decimal point.
 */
#include "engine/base/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Digits of a plain "123.4500" text, normalised.
DecimalNumber FromFixedText(std::string_view text, bool negative) {
    DecimalNumber number;
    number.negative = negative;
    const std::size_t point = text.find('.');
    const std::size_t integerLength = point == std::string_view::npos ? text.size() : point;
    std::string all(text.substr(0, integerLength));
    if (point != std::string_view::npos)
        all.append(text.substr(point + 1));
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return number;
    const std::size_t last = all.find_last_not_of('0');
    number.digits = all.substr(first, last - first + 1);
    // Leading zeros lower the scale. "123.4500" gives 12345 with scale 3; "0.0045" has three zeros
    // before the 4 and one integer digit, so 45 with scale -2.
    number.scale = int(integerLength) - int(first);
    return number;
}

// Digits of a "1.2345e+06" text as to_chars writes it.
DecimalNumber FromScientificText(std::string_view text, bool negative) {
    DecimalNumber number;
    number.negative = negative;
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.')
            number.digits += c;
    }
    const std::size_t last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number.digits.clear();
        return number;
    }
    number.digits.resize(last + 1);
    int exponent = 0;
    std::string_view power = text.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (!power.empty() && power.front() == '+')
        power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    // The text has one digit before the point while the scale expects none: 1.2345e+06 is 0.12345
    // x 10^7.
    number.scale = exponent + 1;
    return number;
}

template <class T>
DecimalNumber ShortestOf(T value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer, result.ptr - buffer), std::signbit(value));
}

}  // namespace

DecimalNumber DecimalNumber::Exact(double value) {
    const double magnitude = std::fabs(value);
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    // frexp gives a mantissa in [0.5, 1) for a nonzero value, and a double has 53 significant
    // bits, so this product is a whole number. After the subtraction the magnitude equals bits x
    // 2^exponent.
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    exponent -= 53;
    // Dropping the trailing zero bits leaves the true count of fractional bits. For 0.125 the
    // exponent goes from -55 to -3, so three decimals are printed. Zero has no set bit and would
    // loop forever without the first test.
    while (bits != 0 && (bits & 1) == 0) {
        bits >>= 1;
        ++exponent;
    }
    // A binary fraction with n fractional bits has exactly n decimal fraction digits.
    const int fractionDigits = exponent < 0 ? -exponent : 0;
    // The extra 400 leaves room for the point and the integer part, at most 309 digits for a
    // double.
    std::vector<char> buffer(std::size_t(fractionDigits) + 400);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, fractionDigits);
    return FromFixedText(std::string_view(buffer.data(), result.ptr - buffer.data()), std::signbit(value));
}

DecimalNumber DecimalNumber::Shortest(double value) {
    return ShortestOf(value);
}
DecimalNumber DecimalNumber::Shortest(float value) {
    return ShortestOf(value);
}

DecimalNumber DecimalNumber::FromInt(std::int64_t value) {
    // The magnitude of INT64_MIN only fits unsigned.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    DecimalNumber number = FromUInt(magnitude);
    number.negative = value < 0;
    return number;
}

DecimalNumber DecimalNumber::FromUInt(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return FromFixedText(std::string_view(buffer, result.ptr - buffer), false);
}

void DecimalNumber::RoundToDigits(int count) {
    if (count >= int(digits.size()))
        return;
    // The first digit lies at least one place below the first dropped place, so the value is under
    // a tenth of the rounding unit and cannot round up: 0.0009 at two decimals has count -1.
    if (count < 0) {
        digits.clear();
    } else {
        // The first dropped digit decides alone, since a half goes away from zero whatever
        // follows. The sign plays no part, as the digits hold the magnitude.
        const bool up = digits[std::size_t(count)] >= '5';
        digits.resize(std::size_t(count));
        if (up) {
            // A nine that takes the carry becomes a trailing zero, which is not stored, so it is
            // removed. 0.996 at two decimals cuts to "99", empties, and ends as "1" with scale 1.
            while (!digits.empty() && digits.back() == '9')
                digits.pop_back();
            if (digits.empty()) {
                digits = "1";
                ++scale;
            } else {
                ++digits.back();
            }
        }
    }
    // Cutting can expose zeros inside the number: 1.04 at one decimal leaves "10", trimmed to "1".
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 0 : last + 1);
    if (digits.empty())
        scale = 0;
}

void DecimalNumber::Shift(int power) {
    // Zero keeps scale 0 whatever the power.
    if (!IsZero())
        scale += power;
}

std::string DecimalNumber::IntegerDigits() const {
    if (scale <= 0)
        return {};
    // substr stops at the end of the digits and the next line fills up with zeros: "12" with scale
    // 4 gives "1200".
    std::string out = digits.substr(0, std::size_t(scale));
    out.append(std::size_t(scale) - out.size(), '0');
    return out;
}

std::string DecimalNumber::FractionDigits(int count) const {
    std::string out(std::size_t(count > 0 ? count : 0), '0');
    for (int i = 0; i < count; ++i) {
        // A negative position is a zero between the point and the first digit. With "45" and scale
        // -2, four digits come out as "0045".
        const int position = scale + i;
        if (position >= 0 && position < int(digits.size()))
            out[std::size_t(i)] = digits[std::size_t(position)];
    }
    return out;
}

}  // namespace engine
