/*
 * Pins down which base64 spellings of an old password are still accepted and which text they give.
 */
#include "online/LegacyPassword.h"

#include <gtest/gtest.h>

namespace QuarnSoftware::Dunmarch::Social::Playfab {
namespace {

TEST(LegacyPasswordTest, DecodesBase64OfUtf8Text) {
    struct Case {
        const char* base64;
        std::optional<std::string> password;
    };
    // Missing padding and line breaks are tolerated. A foreign character, surplus or misplaced
    // padding and a lone character give no password, which differs from the empty password that
    // empty input gives.
    const Case cases[] = {
        {"", std::string()},
        {"cGFzcw==", std::string("pass")},
        {"cGFzcw", std::string("pass")},  // padding left off
        {"cGFz\ncw==", std::string("pass")},
        {"c2VjcmV0IQ==", std::string("secret!")},
        {"w6TDtsO8", std::string("\xC3\xA4\xC3\xB6\xC3\xBC")},
        {"/w==", std::string("\xEF\xBF\xBD")},  // a byte that is not UTF-8 becomes U+FFFD
        {"cGFz*w==", std::nullopt},
        {"cGFzcw===", std::nullopt},
        {"cG=Fzcw==", std::nullopt},
        {"c", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base64);
        EXPECT_EQ(LegacyPassword::Decode(c.base64), c.password);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
