#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf16.h"

namespace engine {
namespace {

const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
const std::string kEAcute = "\xC3\xA9";         // U+00E9
const std::string kEuro = "\xE2\x82\xAC";       // U+20AC

TEST(Utf16Test, LengthCountsCodeUnits) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {kEAcute + "t" + kEAcute, 3},
        {kEuro, 1},
        {kSmile, 2},
        {"a" + kSmile + "b", 4},
        {"\x80", 1},  // lone continuation byte
        {"\xE2\x82"
         "A",
         2},                      // truncated sequence: one U+FFFD, then "A"
        {"\xC0\xAF", 2},          // overlong: each byte is ill-formed
        {"\xED\xA0\x80", 3},      // an encoded surrogate is not UTF-8
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\xFF"
         "a",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16Length(c.text), c.units);
        EXPECT_EQ(ToUtf16(c.text).size(), c.units);
    }
}

TEST(Utf16Test, SubstringCountsUnitsAndDropsHalfPairs) {
    const std::string text = "a" + kSmile + "b" + kEAcute;  // units: a, hi, lo, b, e-acute
    struct Case {
        std::size_t start;
        std::size_t length;
        std::string expected;
    };
    const Case cases[] = {
        {0, 1, "a"},     {0, 3, "a" + kSmile},
        {0, 2, "a"},  // ends between the halves: the pair is dropped
        {2, 2, "b"},  // starts between the halves
        {1, 2, kSmile},  {3, 2, "b" + kEAcute},
        {4, 1, kEAcute}, {3, 100, "b" + kEAcute},  // clamped to the end
        {5, 1, ""},      {99, 1, ""},
        {0, 0, ""},      {1, std::string::npos, kSmile + "b" + kEAcute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.length));
        EXPECT_EQ(Utf16Substring(text, c.start, c.length), c.expected);
    }
}

TEST(Utf16Test, SubstringOfInvalidBytesYieldsReplacementCharacters) {
    EXPECT_EQ(Utf16Substring("x\x80y", 1, 1), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16Substring("x\x80y", 2, 1), "y");
}

TEST(Utf16Test, RoundTripsBetweenEncodings) {
    const std::string text = "Dunmarch " + kEAcute + kEuro + kSmile;
    const std::u16string wide = ToUtf16(text);
    ASSERT_EQ(wide.size(), 13u);
    EXPECT_EQ(wide[11], 0xD83D);
    EXPECT_EQ(wide[12], 0xDE00);
    EXPECT_EQ(ToUtf8(wide), text);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lone{u'a', char16_t(0xD83D), u'b', char16_t(0xDE00)};
    EXPECT_EQ(ToUtf8(lone),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
