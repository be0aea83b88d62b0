#pragma once
// Exact decimal digits of a number, the common input of the number formatters. Every finite double
// has a finite decimal expansion (at most 767 significant digits), so rounding here decides on the
// true value: 0.125 rounds to 0.13 at two decimals, while 2.675 (stored as 2.67499999...) rounds
// to 2.67. Rounding is half away from zero.

#include <cstdint>
#include <string>

namespace engine {

struct DecimalNumber {
    bool negative = false;
    std::string digits;  // significant digits without leading or trailing zeros; empty for zero
    int scale = 0;       // value = 0.<digits> x 10^scale

    // Finite values only; the sign of -0.0 is kept.
    static DecimalNumber Exact(double value);
    // Fewest digits that read back as the same float or double.
    static DecimalNumber Shortest(double value);
    static DecimalNumber Shortest(float value);
    static DecimalNumber FromInt(std::int64_t value);
    static DecimalNumber FromUInt(std::uint64_t value);

    bool IsZero() const { return digits.empty(); }

    // Keeps the first `count` significant digits; a count of 0 or below keeps at most a carry.
    void RoundToDigits(int count);
    void RoundToDecimals(int decimals) { RoundToDigits(scale + decimals); }
    // Multiplies by 10^power.
    void Shift(int power);

    // Digits before the decimal point, "" when the value is below 1.
    std::string IntegerDigits() const;
    // Exactly `count` digits after the decimal point, zero-filled.
    std::string FractionDigits(int count) const;
};

}  // namespace engine
