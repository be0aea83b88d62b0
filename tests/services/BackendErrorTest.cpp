/*
 * Checks BackendError from both sides: the readable text that GenerateErrorReport builds, and the
 * JSON envelope that ToEnvelope writes and FromEnvelope reads back. Two tests build the error with
 * Make and assign the details afterwards, as Make takes none. The last test starts from a damaged
 * envelope and expects values that follow from the HTTP status.
 */
#include "services/BackendError.h"

#include <gtest/gtest.h>

namespace services {
namespace {

using nlohmann::json;

TEST(BackendErrorTest, ReportNamesTheEndpointTheMessageAndEachDetail) {
    struct Case {
        const char* name;
        json details;
        std::string report;
    };
    const std::string head = "/Client/LoginWithEmailAddress: Invalid input parameters";
    // Each text gives its own "field: text" line, so two texts under Password give two Password
    // lines. Numbers give none: the 1 in Email's list and the 3 under Count are passed over
    // without spoiling the texts beside them.
    const Case cases[] = {
        {"no details", nullptr, head},
        {"texts per field",
         {{"Email", {"Email address is not valid."}}, {"Password", {"Too short", "No digit"}}},
         head + "\nEmail: Email address is not valid.\nPassword: Too short\nPassword: No digit"},
        {"one text",
         {{"Email", "Email address is not valid."}},
         head + "\nEmail: Email address is not valid."},
        {"non-text entries skipped", {{"Email", {1, "bad"}}, {"Count", 3}}, head + "\nEmail: bad"},
        {"details not an object", json::array({"x"}), head},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendError error = BackendError::Make("LoginWithEmailAddress", 400, "InvalidParams", 1000,
                                                "Invalid input parameters");
        error.details = c.details;
        EXPECT_EQ(error.GenerateErrorReport(), c.report);
    }
}

TEST(BackendErrorTest, EnvelopeRoundTripKeepsEveryField) {
    BackendError sent = BackendError::Make("AddUsernamePassword", 400, "EmailAddressNotAvailable", 1006,
                                           "Email address not available");
    sent.details = {{"Email", {"taken"}}};
    json envelope = sent.ToEnvelope();
    EXPECT_EQ(envelope["code"], 400);
    // Make was not given this text; it follows from the 400, apart from the error name.
    EXPECT_EQ(envelope["status"], "BadRequest");

    BackendError read = BackendError::FromEnvelope("AddUsernamePassword", 400, envelope);
    EXPECT_EQ(read.operation, "AddUsernamePassword");
    EXPECT_EQ(read.httpStatus, 400);
    EXPECT_EQ(read.error, "EmailAddressNotAvailable");
    EXPECT_EQ(read.errorCode, 1006);
    EXPECT_EQ(read.errorMessage, "Email address not available");
    EXPECT_EQ(read.details, sent.details);
}

TEST(BackendErrorTest, MissingOrWrongMembersReadAsDefaultsOfTheStatus) {
    // The "1074" is not converted to a number but falls back to 0, and a plain text under
    // errorDetails leaves details null.
    json envelope = {{"code", "401"}, {"error", 5}, {"errorCode", "1074"}, {"errorDetails", "x"}};
    BackendError read = BackendError::FromEnvelope("GetTitleData", 401, envelope);
    EXPECT_EQ(read.httpStatus, 401);
    EXPECT_EQ(read.error, "Unauthorized");
    EXPECT_EQ(read.errorCode, 0);
    EXPECT_EQ(read.errorMessage, "The backend answered HTTP 401 without a message");
    EXPECT_TRUE(read.details.is_null());
}

}  // namespace
}  // namespace services
