/*
 * Checks text formatting with numbered placeholders, from well-formed patterns to broken ones. A
 * placeholder carries an argument index, an optional width and an optional format after a colon.
 * Good patterns are compared by their text alone, while faulty ones run under a LogCapture so that
 * the text and the logged error are checked together. A fault never throws here: the faulty part
 * stays in the output as written and the rest is still filled in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(FormatTest, PlaceholdersEscapesAndAlignment) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string smile = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
    // The Format calls run while this array is built, before the loop starts. Width counts UTF-16
    // units, so the smile takes two of the four places and gets two spaces. A negative width
    // aligns to the left.
    const Case cases[] = {
        {Format("{0} / {1}", 3, 10), "3 / 10"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0} LEVELED UP!", std::string("Ghoul")), "Ghoul LEVELED UP!"},
        {Format("{{{0}}} {{}}", 5), "{5} {}"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0, -4 }]", "ab"), "[ab  ]"},
        {Format("[{0,7:N0}]", 1234567), "[1,234,567]"},  // narrower than the text: no padding
        {Format("[{0,6:N0}]", 1234), "[ 1,234]"},
        {Format("[{0,4}]", smile), "[  " + smile + "]"},
        {Format("{0:00}:{1:00}:{2:00}", 5, 3, 19), "05:03:19"},
        {Format("{0:F1} s", 2.25), "2.3 s"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1e20f), "1E+20"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", 'x'), "x"},
        {Format("{0}", std::uint8_t{200}), "200"},
        {Format("{0}", std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {Format("{0:N0}", std::string_view("text")), "text"},  // strings ignore the format
        {Format("{0}", static_cast<const char*>(nullptr)), ""},
        {Format("no placeholders"), "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(FormatTest, FormatListTakesPreparedArguments) {
    // The argument list mixes a string, an integer and a double, and each keeps its own kind: F1
    // applies to 2.5 only.
    const std::vector<FormatArg> args{std::string("Daily"), 3, 2.5};
    EXPECT_EQ(FormatList("{0} - {1} Resets in {2:F1}", args), "Daily - 3 Resets in 2.5");
}

TEST(FormatTest, FaultsAreLoggedAndTheirTextKept) {
    struct Case {
        const char* pattern;
        const char* expected;
        const char* error;
    };
    // In "{0 {0}" the first brace is reported and kept as text, then scanning goes on, so the
    // second placeholder still becomes 7.
    const Case cases[] = {
        {"a {1} b", "a {1} b", "Format: placeholder \"{1}\" has no argument (1 given) in \"a {1} b\""},
        {"{x}", "{x}", "Format: malformed placeholder \"{x}\" in \"{x}\""},
        {"{0,}", "{0,}", "Format: malformed placeholder \"{0,}\" in \"{0,}\""},
        {"{-1}", "{-1}", "Format: malformed placeholder \"{-1}\" in \"{-1}\""},
        {"a}b", "a}b", "Format: unmatched '}' at 1 in \"a}b\""},
        {"{0", "{0", "Format: unterminated placeholder at 0 in \"{0\""},
        {"{0 {0}", "{0 7", "Format: unterminated placeholder at 0 in \"{0 {0}\""},
        {"{0:D}", "{0:D}", "Format: format \"D\" does not apply to argument 0 in \"{0:D}\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A new capture for each case makes the count of one below mean one error per pattern.
        LogCapture capture;
        // D does not apply to a double, and the fractional 1.5 is used for that case. The other
        // cases pass 7.0, which prints as "7". Building a std::string makes this compare
        // characters and not pointers.
        const double value = c.pattern == std::string("{0:D}") ? 1.5 : 7.0;
        EXPECT_EQ(Format(c.pattern, value), c.expected);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
}

TEST(FormatTest, AFaultLeavesTheOtherPlaceholdersWorking) {
    LogCapture capture;
    EXPECT_EQ(Format("{0} {5} {1:N0}", "a", 1000), "a {5} 1,000");
    EXPECT_EQ(capture.Entries().size(), 1u);
}

}  // namespace
}  // namespace engine
