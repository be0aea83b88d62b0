/*
 * Checks how numbers become text under standard format letters, custom digit patterns and the
 * empty default format. Most tests are tables run through ExpectCases, which calls TryFormatNumber
 * and compares the result. The type stored in a NumberValue matters as much as its value:
 * integers, floats and doubles follow different rules for precision, sign and allowed formats.
 * TryFormatNumber answers nothing when a format does not apply, while the public helpers log an
 * error and fall back to the default text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"

namespace engine {
namespace {

// The explicit std::int64_t and the f suffixes in the tables choose the kind of number under test,
// so removing one changes what the case checks.
struct Case {
    NumberValue value;
    const char* format;
    const char* expected;
};

// Names the format and the expected text, so a failure inside the shared loop can be traced to its
// row.
std::string Describe(const Case& c) {
    return std::string("format \"") + c.format + "\", expected \"" + c.expected + "\"";
}

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        const auto text = TryFormatNumber(c.value, c.format);
        // A refused format ends this helper, because the value could not be read below, and the
        // later rows are not run. A wrong text only records a failure and the loop goes on.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
}

TEST(NumberFormatTest, GroupedAndFixedDecimalsRoundHalfAwayFromZeroOnTheExactValue) {
    // N and F without a digit count give two decimals. Rounding can carry into a new group, as
    // 999.5 becomes 1,000. The smallest int64 is included because its magnitude does not fit its
    // own type.
    ExpectCases({
        {std::int64_t{1234567}, "N0", "1,234,567"},
        {1234.5, "N2", "1,234.50"},
        {std::int64_t{-1234}, "N0", "-1,234"},
        {std::int64_t{5}, "N", "5.00"},
        {999.5, "N0", "1,000"},
        {1e21, "N0", "1,000,000,000,000,000,000,000"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {2.25, "F1", "2.3"},    // exact tie
        {2.35, "F1", "2.4"},    // stored as 2.35000000000000008882
        {0.125, "F2", "0.13"},  // exact tie
        {2.675, "F2", "2.67"},  // stored as 2.67499999999999982236
        {1.005, "F2", "1.00"},  // stored as 1.00499999999999989342
        {9.995, "F2", "9.99"},  // stored below the tie
        {0.5, "F0", "1"},
        {2.5, "F0", "3"},  // away from zero, not to even
        {-2.5, "F0", "-3"},
        {std::int64_t{5}, "F", "5.00"},
        {2.675f, "F2", "2.67"},  // the float's own exact value, 2.67499995
        {1.0 / 3.0, "F9", "0.333333333"},
    });
}

TEST(NumberFormatTest, NegativeValuesRoundingToZeroKeepTheirSign) {
    // The sign is taken from the value before rounding. For the integer, -4 / 1000 rounds to 0 and
    // prints without a sign.
    ExpectCases({
        {-0.4, "N0", "-0"},
        {-0.001, "F2", "-0.00"},
        {-0.0, "", "-0"},
        {-0.0f, "F1", "-0.0"},
        {-0.4, "0", "-0"},
        {std::int64_t{-4}, "0,", "0"},  // integers have no negative zero
    });
}

TEST(NumberFormatTest, DefaultRenderingIsShortestRoundTripText) {
    // Each value gets the fewest digits that read back as the same number, so 0.1 + 0.2 needs
    // seventeen. Small values switch to an exponent between 0.0001 and 1e-5, exponents have at
    // least two digits, and a lower-case g gives a lower-case e.
    ExpectCases({
        {0.1f, "", "0.1"},
        {1.0f, "", "1"},
        {100.5, "", "100.5"},
        {-60.0, "", "-60"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {123456.7f, "", "123456.7"},
        {0.0001, "", "0.0001"},
        {1e-5f, "", "1E-05"},
        {1e-5, "", "1E-05"},
        {1e20f, "", "1E+20"},
        {1e9f, "", "1E+09"},  // past a float's 9 round-trip digits
        {16777216.0f, "", "16777216"},
        {1e16, "", "10000000000000000"},  // a double stays plain up to 17 digits
        {1e17, "", "1E+17"},
        {1.7976931348623157e308, "", "1.7976931348623157E+308"},
        {5e-324, "", "5E-324"},
        {std::numeric_limits<std::uint64_t>::max(), "", "18446744073709551615"},
        {0.1, "R", "0.1"},
        {0.1f, "G", "0.1"},
        {1e-5, "g", "1e-05"},
    });
}

TEST(NumberFormatTest, OtherStandardFormats) {
    // D pads the digits and does not count the sign, so -42 has five digits after it. P multiplies
    // by 100 first: 12.345 becomes 1,234.50 %. G3 keeps three significant digits and uses an
    // exponent for 1234.5678, but not for 0.000123456.
    ExpectCases({
        {std::int64_t{42}, "D5", "00042"},
        {std::int64_t{-42}, "D5", "-00042"},
        {std::int64_t{123456}, "D2", "123456"},
        {std::uint64_t{7}, "d", "7"},
        {0.5, "P0", "50 %"},
        {0.1234, "P1", "12.3 %"},
        {-0.5, "P", "-50.00 %"},
        {12.345, "P2", "1,234.50 %"},
        {std::int64_t{1}, "P0", "100 %"},
        {1234.5678, "G3", "1.23E+03"},
        {0.000123456, "G3", "0.000123"},
        {std::int64_t{12345}, "G", "12345"},
    });
}

TEST(NumberFormatTest, CustomPatterns) {
    // A comma between digit places groups, and one after the last place scales. "#,##0," does
    // both: 1234567 / 1000 is 1234.567, shown as 1,235. Digits fill the places from the right, and
    // surplus ones go to the first place. The digit limit explains why 2.675f gives 2.68 here but
    // 2.67 with F2.
    ExpectCases({
        {1234.5678, "0.##", "1234.57"},
        {1.0, "0.##", "1"},
        {0.5, "#.##", ".5"},
        {2.5, "0.0", "2.5"},
        {0.05, "0.0", "0.1"},
        {std::int64_t{1234567}, "#,##0", "1,234,567"},
        {std::int64_t{0}, "#,##0", "0"},
        {std::int64_t{1234567}, "#,#", "1,234,567"},
        {-1234.567, "#,##0.00", "-1,234.57"},
        {std::int64_t{7}, "00", "07"},
        {std::int64_t{123}, "00", "123"},
        {std::int64_t{0}, "#", ""},
        {std::int64_t{1234567}, "#,##0,", "1,235"},  // a trailing comma divides by 1000
        {std::int64_t{1234567890}, "0,,", "1235"},
        {0.256, "0.0 %", "25.6 %"},
        {std::int64_t{5}, "0 'pts'", "5 pts"},
        {std::int64_t{5}, "\\#0", "#5"},
        {std::int64_t{1234567890}, "(###) ###-####", "(123) 456-7890"},
        {2.675f, "0.00", "2.68"},  // a float is first cut to 7 digits
        {0.3f, "0.0000000000", "0.3000000000"},
        {0.1 + 0.2, "0.#################", "0.3"},  // a double to 15 digits
    });
}

TEST(NumberFormatTest, NonFiniteValuesUseTheInvariantSymbolsWhateverTheFormat) {
    ExpectCases({
        {std::nan(""), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "N0", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "0.00", "-Infinity"},
    });
}

TEST(NumberFormatTest, FormatsThatDoNotApplyAnswerNothing) {
    struct Refusal {
        NumberValue value;
        const char* format;
    };
    const Refusal refusals[] = {
        {1.5, "D"},  // D is for integers
        {std::int64_t{5}, "R"},
        {1.5, "X"},      // unsupported letter
        {1.5, "N100"},   // precision above 99
        {1.0, "0E+0"},   // exponent patterns are not supported
        {1.0, "0;(0)"},  // nor sections
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.format);
        // An empty optional differs from an empty text, which is a valid result, as "#" gives for
        // zero.
        EXPECT_FALSE(TryFormatNumber(refusal.value, refusal.format).has_value());
    }
}

TEST(NumberFormatTest, PublicHelpersLogABadFormatAndAnswerTheDefaultRendering) {
    LogCapture capture;
    EXPECT_EQ(FormatFloat(1.5, "D2"), "1.5");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Format: format \"D2\" does not apply to 1.5"));
    EXPECT_EQ(FormatInt(-3, "R"), "-3");
    // One entry for each of the two refused formats, so the fallback rendering logs nothing more.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST(NumberFormatTest, FloatAndDoubleOverloadsKeepTheirOwnShortestText) {
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    // Widening a float to double keeps its exact value, but the double needs more digits to be
    // told from its neighbours.
    EXPECT_EQ(FormatFloat(double(0.1f)), "0.10000000149011612");
    // This is the largest uint64, which no signed 64-bit integer could hold.
    EXPECT_EQ(FormatUInt(18446744073709551615ull, "N0"), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace engine
