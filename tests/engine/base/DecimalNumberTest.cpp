/*
 * Checks decimal numbers held as a digit string and a scale, with the value 0.DIGITS times 10 to
 * the scale, so 1234.5 is "12345" with scale 4. Exact, Shortest and FromInt build one from a
 * binary value; rounding and shifting then change it in place. IntegerDigits and FractionDigits
 * cut the string at the point for printing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/DecimalNumber.h"

namespace engine {
namespace {

TEST(DecimalNumberTest, ExactHoldsTheWholeBinaryExpansion) {
    const DecimalNumber tenth = DecimalNumber::Exact(0.1);
    EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(tenth.scale, 0);

    const DecimalNumber big = DecimalNumber::Exact(1234.5);
    EXPECT_EQ(big.digits, "12345");
    EXPECT_EQ(big.scale, 4);

    const DecimalNumber tiny = DecimalNumber::Exact(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.scale, -323);
    EXPECT_EQ(tiny.digits.substr(0, 10), "4940656458");
    EXPECT_EQ(tiny.digits.size(), 751u);
    EXPECT_EQ(tiny.digits.back(), '5');  // 2^-1074 ends in 5, no trailing zeros kept
}

TEST(DecimalNumberTest, ZeroAndSigns) {
    const DecimalNumber negativeZero = DecimalNumber::Exact(-0.0);
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_TRUE(negativeZero.negative);
    EXPECT_FALSE(DecimalNumber::FromInt(0).negative);
    // The lowest 64-bit value has no positive counterpart in its own type, so its digits cannot be
    // had by plain negation.
    const DecimalNumber lowest = DecimalNumber::FromInt(std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(lowest.negative);
    EXPECT_EQ(lowest.digits, "9223372036854775808");
}

TEST(DecimalNumberTest, ShortestUsesTheTypeOfTheValue) {
    EXPECT_EQ(DecimalNumber::Shortest(0.1f).digits, "1");
    // Widened to double, 0.1f is no longer the double nearest to 0.1, so more digits are needed to
    // identify it.
    EXPECT_EQ(DecimalNumber::Shortest(double(0.1f)).digits, "10000000149011612");
    const DecimalNumber hundred = DecimalNumber::Shortest(100.0);
    EXPECT_EQ(hundred.digits, "1");
    EXPECT_EQ(hundred.scale, 3);
}

TEST(DecimalNumberTest, RoundingCarriesAndDropsTrailingZeros) {
    struct Case {
        const char* digits;
        int scale;
        int decimals;
        const char* expectedDigits;
        int expectedScale;
    };
    // Scale plus decimals is the count of digits kept, and a half rounds up. "9995" with scale 1
    // and 2 decimals keeps 999; the cut 5 carries it to 1000, stored as "1" with scale 2. With a
    // count of 0 the first digit decides alone, and below 0 the result is zero.
    const Case cases[] = {
        {"9995", 1, 2, "1", 2},   // 9.995 -> 10.00
        {"125", 0, 2, "13", 0},   // 0.125 -> 0.13
        {"1204", 1, 2, "12", 1},  // 1.204 -> 1.2
        {"4", -3, 3, "", 0},      // 0.0004 -> 0
        {"5", -3, 3, "1", -2},    // 0.0005 -> 0.001
        {"5", -4, 3, "", 0},      // 0.00005 -> 0
        {"12", 2, 5, "12", 2},    // nothing to cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " scale " + std::to_string(c.scale));
        DecimalNumber number;
        number.digits = c.digits;
        number.scale = c.scale;
        number.RoundToDecimals(c.decimals);
        EXPECT_EQ(number.digits, c.expectedDigits);
        EXPECT_EQ(number.scale, c.expectedScale);
    }
}

TEST(DecimalNumberTest, IntegerAndFractionDigits) {
    DecimalNumber number = DecimalNumber::Exact(1200.5);
    EXPECT_EQ(number.IntegerDigits(), "1200");
    EXPECT_EQ(number.FractionDigits(3), "500");
    number = DecimalNumber::Exact(0.0625);
    EXPECT_EQ(number.IntegerDigits(), "");
    // 0.0625 is stored as "625" with scale -1, so the zero after the point has to be supplied.
    EXPECT_EQ(number.FractionDigits(2), "06");
    // Shifting by 2 multiplies by 100, giving 6.25.
    number.Shift(2);
    EXPECT_EQ(number.IntegerDigits(), "6");
}

}  // namespace
}  // namespace engine
