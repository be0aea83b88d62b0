/*
 * Checks the small text helpers: lower-casing, trimming, splitting, replacing and strict parsing
 * of numbers and booleans. Text is handled as UTF-8 bytes, so some cases spell out multi-byte
 * characters. The parsers share one table-driven helper and answer an empty optional when the text
 * is not entirely a valid value. White space around the value is accepted, but nothing else may
 * follow it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Text.h"

namespace engine {
namespace {

TEST(TextTest, ToLowerAsciiTouchesOnlyAsciiLetters) {
    EXPECT_EQ(ToLowerAscii("Ghoul_Skin 42"), "ghoul_skin 42");
    EXPECT_EQ(ToLowerAscii("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // "Été" keeps its accented bytes
}

TEST(TextTest, TrimRemovesUnicodeWhiteSpace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The wide spaces take two or three bytes each, so trimming has to recognise whole characters
    // and not single bytes. Inner spaces stay.
    const Case cases[] = {
        {"  a b \t\r\n", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},      // no-break space, ideographic space
        {"\xE2\x80\x83y\xE2\x80\xA8", "y"},  // em space, line separator
        {"   ", ""},
        {"", ""},
        {"\xC3\xA9", "\xC3\xA9"},
        {"a\x80", "a\x80"},  // an invalid byte is not white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Trim(c.text), c.expected);
    }
}

TEST(TextTest, SplitKeepsEmptyParts) {
    // The number of parts is one more than the number of separators, so empty text gives one empty
    // part and not an empty list.
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split(",a,", ','), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("abc", ','), (std::vector<std::string>{"abc"}));
}

TEST(TextTest, ReplaceAllReplacesLeftToRightWithoutOverlap) {
    // The first two letters are replaced and the search goes on after them, leaving a single "a".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("{0} and {0}", "{0}", "x"), "x and x");
    // An empty search text would match at each position, so the input comes back unchanged.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("abc", "b", ""), "ac");
    // The inserted dots are not searched again; otherwise this replacement would never end.
    EXPECT_EQ(ReplaceAll("a.b", ".", "..."), "a...b");
}

// One input with its expected result, where std::nullopt means the parser must refuse the text.
template <class T>
struct ParseCase {
    const char* text;
    std::optional<T> expected;
};

// Callers have to name T, because it cannot be deduced from a braced list. Comparing optionals
// checks both success and value in one step.
template <class T, class Parser>
void ExpectParses(const std::vector<ParseCase<T>>& cases, Parser parse) {
    for (const ParseCase<T>& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.expected);
    }
}

TEST(TextTest, ParseIntNeedsTheWholeText) {
    // Both int64 limits parse, and one past the maximum is refused, not clamped. Only one sign is
    // allowed, and digits cannot be separated by spaces or commas.
    ExpectParses<std::int64_t>(
        {
            {"797", 797},
            {"  -42\n", -42},
            {"+7", 7},
            {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
            {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
            {"9223372036854775808", std::nullopt},  // overflow
            {"", std::nullopt},
            {"+", std::nullopt},
            {"+-1", std::nullopt},
            {"12a", std::nullopt},
            {"1 2", std::nullopt},
            {"1,000", std::nullopt},
            {"1.0", std::nullopt},
            {"0x10", std::nullopt},
        },
        ParseInt);
}

TEST(TextTest, ParseFloatIsCultureIndependent) {
    // A digit may be missing on one side of the point. A value too large for a double, 1e400, is
    // refused and does not become infinity. "NaN" and "Infinity" are refused too, although number
    // formatting can write them.
    ExpectParses<double>(
        {
            {"1.5", 1.5},
            {" -0.25 ", -0.25},
            {"+2e3", 2000.0},
            {".5", 0.5},
            {"5.", 5.0},
            {"1E-05", 1e-5},
            {"1,5", std::nullopt},      // a comma is never a decimal point
            {"1,000.5", std::nullopt},  // nor a group separator
            {"NaN", std::nullopt},
            {"Infinity", std::nullopt},
            {"1e400", std::nullopt},
            {"", std::nullopt},
            {"1.5x", std::nullopt},
            {"0x1p3", std::nullopt},
        },
        ParseFloat);
}

TEST(TextTest, ParseBoolAcceptsTrueAndFalseInAnyCase) {
    // The whole word must match after trimming, so "truee" fails, and numbers such as "1" do not
    // count as booleans.
    ExpectParses<bool>(
        {
            {"True", true},
            {"false", false},
            {"TRUE", true},
            {"  fAlSe\t", false},
            {"1", std::nullopt},
            {"yes", std::nullopt},
            {"", std::nullopt},
            {"truee", std::nullopt},
        },
        ParseBool);
}

}  // namespace
}  // namespace engine
