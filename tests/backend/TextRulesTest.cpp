/*
 * Checks the text rules for emails, passwords and display names with accepted and refused samples.
 * The rules are plain calls on a string and share no state between tests.
 */
#include "backend/TextRules.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(TextRulesTest, EmailSyntax) {
    struct Case {
        const char* email;
        bool valid;
    };
    // A domain needs no dot, but its labels may not be empty, start with a hyphen or contain an
    // underscore. Dots in the local part may not be doubled or stand at its end.
    const Case cases[] = {
        {"player@example.com", true},  {"first.last+tag@mail.example.org", true},
        {"user@localhost", true},      {"no-at-sign", false},
        {"@example.com", false},       {"user@", false},
        {"user@@example.com", false},  {"user.@example.com", false},
        {"us..er@example.com", false}, {"user@-example.com", false},
        {"user@example..com", false},  {"user name@example.com", false},
        {"user@exa_mple.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(TextRules::IsValidEmail(c.email), c.valid);
    }
}

TEST(TextRulesTest, PasswordAndNameLengthsCountUtf16Units) {
    // The allowed range is 6 to 100 units, with both ends included.
    EXPECT_FALSE(TextRules::IsValidPassword("12345"));
    EXPECT_TRUE(TextRules::IsValidPassword("123456"));
    EXPECT_TRUE(TextRules::IsValidPassword(std::string(100, 'x')));
    EXPECT_FALSE(TextRules::IsValidPassword(std::string(101, 'x')));
    EXPECT_TRUE(
        TextRules::IsValidPassword("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));  // 3 emoji = 6 units
    EXPECT_TRUE(TextRules::IsValidDisplayName("Bob"));
    EXPECT_FALSE(TextRules::IsValidDisplayName("Bo"));
    EXPECT_FALSE(TextRules::IsValidDisplayName(" Bob"));
    // The line break is refused for itself, as four characters are long enough.
    EXPECT_FALSE(TextRules::IsValidDisplayName("Bob\n"));
    EXPECT_EQ(TextRules::NameKey("HunTer"), "hunter");
}

}  // namespace
}  // namespace backend
