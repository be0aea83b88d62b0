/*
 * Checks that generated identifiers are well-formed, random version 4 GUIDs in lower case, and
 * that the validator accepts only the 36-character hyphenated form.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Guid.h"

namespace engine {
namespace {

TEST(GuidTest, NewGuidsAreLowerCaseVersionFourAndDistinct) {
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        SCOPED_TRACE(guid);
        // This must stop the test on failure, because the fixed positions read below exist only in
        // a text of full length.
        ASSERT_TRUE(IsGuid(guid));
        EXPECT_EQ(guid.find_first_of("ABCDEF"), std::string::npos);
        // The groups have 8, 4, 4, 4 and 12 digits. With hyphens the third group starts at 8 + 1 +
        // 4 + 1 = 14 and the fourth at 19, which hold the version and variant digits.
        EXPECT_EQ(guid[14], '4');
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
        variants.insert(guid[19]);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_GT(variants.size(), 1u);  // the low variant bits stay random
}

TEST(GuidTest, IsGuidChecksTheHyphenatedForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-169F-0165-70867728950E", true},  // any case, any version
        {"", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"0f8fad5b-d9cb-469f-a165_70867728950e", false},
        {"0f8fad5g-d9cb-469f-a165-70867728950e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsGuid(c.text), c.valid);
    }
}

}  // namespace
}  // namespace engine
