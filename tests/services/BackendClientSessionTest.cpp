/*
 * Checks how the backend client gains, uses and drops a session. A login answer sets the ticket,
 * player id and title id when it is delivered in the pump, and later calls carry that ticket
 * unless their body names another. Requests can be inspected on the scripted transport right after
 * Call, whereas results and session changes need an answer followed by Pump. The remaining cases
 * cover logins that must not replace a session, and passwords that must not leak into logs or
 * error reports.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/BackendClient.h"
#include "tests/services/ClientFixture.h"

namespace services::testing {
namespace {

using engine::LogLevel;

class BackendClientSessionTest : public ClientFixture {};

TEST_F(BackendClientSessionTest, LoginOperationsAreRecognisedByName) {
    struct Case {
        const char* operation;
        bool login;
    };
    // The name must start with the exact, case-sensitive prefix and have something after it. That
    // is why the bare "LoginWith" and the prefix in the middle of a name are both rejected.
    const Case cases[] = {{"LoginWithCustomID", true},    {"LoginWithEmailAddress", true},
                          {"LoginWithFacebook", true},    {"LoginWith", false},
                          {"loginWithCustomID", false},   {"GetLoginWithCustomID", false},
                          {"AddUsernamePassword", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(BackendClient::IsLoginOperation(c.operation), c.login);
    }
}

TEST_F(BackendClientSessionTest, LoginRecordsTheSessionThatLaterRequestsCarry) {
    EXPECT_FALSE(client->IsClientLoggedIn());
    // This request is left unanswered on purpose, as only what was sent matters here. It also
    // keeps the login's result the last one delivered further down.
    client->Call("GetTitleData", {}, Record());
    EXPECT_EQ(transport->LastRequest().sessionTicket, "") << "no session yet";

    LogIn("ticket-1", "PLAYER1");
    EXPECT_TRUE(client->IsClientLoggedIn());
    EXPECT_EQ(client->SessionTicket(), "ticket-1");
    EXPECT_EQ(client->PlayFabId(), "PLAYER1");
    // The login result holds the session as an AuthenticationContext object, in the same form that
    // a later request body may carry to choose its session.
    const json& data = delivered.back().result.data;
    EXPECT_EQ(data["AuthenticationContext"],
              (json{{"ClientSessionTicket", "ticket-1"}, {"PlayFabId", "PLAYER1"}}));

    client->Call("GetUserInventory", {}, Record());
    EXPECT_EQ(transport->LastRequest().sessionTicket, "ticket-1");
    client->Call("LoginWithEmailAddress", {{"Email", "a@b.c"}}, Record());
    EXPECT_EQ(transport->LastRequest().sessionTicket, "") << "a login never sends the old session";

    // Forgetting clears the player id along with the ticket, and the next ordinary request goes
    // out with an empty ticket again.
    client->ForgetAllCredentials();
    EXPECT_FALSE(client->IsClientLoggedIn());
    EXPECT_EQ(client->PlayFabId(), "");
    client->Call("GetUserInventory", {}, Record());
    EXPECT_EQ(transport->LastRequest().sessionTicket, "");
}

TEST_F(BackendClientSessionTest, BodyMayNameTheSessionToUse) {
    LogIn("own-ticket", "PLAYER1");
    struct Case {
        const char* name;
        json context;
        std::string sent;
    };
    // An empty ticket inside a context is a deliberate choice and sends no session, even though
    // the client has one. A null context or one that is not an object counts as absent, so the
    // client's own ticket is used.
    const Case cases[] = {
        {"another session",
         {{"ClientSessionTicket", "context-ticket"}, {"PlayFabId", "P2"}},
         "context-ticket"},
        {"explicitly none", {{"ClientSessionTicket", ""}}, ""},
        {"null context", nullptr, "own-ticket"},
        {"malformed context", "context-ticket", "own-ticket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->Call("ExecuteCloudScript",
                     {{"FunctionName", "StartGame"}, {"AuthenticationContext", c.context}}, Record());
        ScriptedTransport::Request sent = transport->LastRequest();
        EXPECT_EQ(sent.sessionTicket, c.sent);
        // The context is stripped from the body before sending, including when it was malformed,
        // while the other fields pass through.
        EXPECT_FALSE(sent.body.contains("AuthenticationContext")) << "the context stays on the client";
        EXPECT_EQ(sent.body["FunctionName"], "StartGame");
    }
}

TEST_F(BackendClientSessionTest, FailedOrEmptyLoginKeepsThePreviousSession) {
    LogIn("ticket-1", "PLAYER1");
    engine::LogCapture capture;
    client->Call("LoginWithCustomID", {}, Record());
    transport->Fail(transport->LastRequest().id,
                    BackendError::Make("", 400, "AccountNotFound", 1001, "User not found"));
    // The second attempt is answered as a success but without a ticket. PLAYER2 must not be taken
    // over on its own, or the client would pair the old ticket with another player's id.
    client->Call("LoginWithCustomID", {}, Record());
    transport->Succeed(transport->LastRequest().id, {{"PlayFabId", "PLAYER2"}});
    Pump();

    // Entry 0 is the successful login from LogIn, so the two bad attempts are entries 1 and 2.
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[1].result.error.error, "AccountNotFound");
    EXPECT_FALSE(delivered[2].result.ok) << "a login answer without a ticket is no login";
    EXPECT_EQ(delivered[2].result.error.error, "InvalidResponse");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Backend answer to LoginWithCustomID carries no session"));
    EXPECT_EQ(client->SessionTicket(), "ticket-1");
    EXPECT_EQ(client->PlayFabId(), "PLAYER1");
}

// The session is stored by the client itself and not by way of the caller's callback, so an empty
// callback must not lose it. Request ids start at 1 in each new fixture, hence the literal id.
TEST_F(BackendClientSessionTest, LoginWithoutCallbackStillRecordsTheSession) {
    client->Call("LoginWithCustomID", {}, BackendClient::Callback());
    transport->Succeed(1, {{"SessionTicket", "ticket-9"}, {"PlayFabId", "PLAYER9"}});
    Pump();
    EXPECT_EQ(client->SessionTicket(), "ticket-9");
}

TEST_F(BackendClientSessionTest, TitleIdIsAddedWhenTheBodyHasNone) {
    struct Case {
        const char* name;
        std::string configured;
        json body;
        json sentTitleId;  // null: absent
    };
    // The configured id only fills a gap: a TitleId already in the body wins, and an empty
    // configured id adds no field at all. A null body is turned into an object first, so the id
    // has somewhere to go.
    const Case cases[] = {
        {"added", "DUNMARCH", {{"CustomId", "x"}}, "DUNMARCH"},
        {"added to a null body", "DUNMARCH", nullptr, "DUNMARCH"},
        {"body's own kept", "DUNMARCH", {{"TitleId", "OTHER"}}, "OTHER"},
        {"none configured", "", {{"CustomId", "x"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->SetTitleId(c.configured);
        client->Call("GetTitleData", c.body, Record());
        const json body = transport->LastRequest().body;
        ASSERT_TRUE(body.is_object());
        // A missing field is mapped to null so that one comparison covers both the present and the
        // absent case.
        EXPECT_EQ(body.contains("TitleId") ? body["TitleId"] : json(nullptr), c.sentTitleId);
    }
}

TEST_F(BackendClientSessionTest, LoginRecordsTheTitleIdItWasSentWith) {
    client->SetTitleId("DUNMARCH");
    // The body's title differs from the configured one, which shows that the id is recorded from
    // the request that was sent and not from the client's setting.
    client->Call("LoginWithCustomID", {{"TitleId", "STAGING"}}, Record());
    transport->Succeed(1, {{"SessionTicket", "t"}, {"PlayFabId", "P"}});
    EXPECT_EQ(client->TitleId(), "DUNMARCH") << "recorded only when the answer is delivered";
    Pump();
    EXPECT_EQ(client->TitleId(), "STAGING");
    client->ForgetAllCredentials();
    EXPECT_EQ(client->TitleId(), "STAGING") << "the title id is configuration, not credentials";
}

TEST_F(BackendClientSessionTest, NoLogLineOrErrorReportCarriesAPasswordFromABody) {
    const std::string password = "hunter2-Secret!";
    engine::LogCapture capture;
    // The body is used for several calls that fail in different ways: a backend error, an answer
    // that is not an envelope, a login without a ticket and, below, a refused name.
    json body = {{"Email", "a@b.c"}, {"Password", password}};
    client->Call("LoginWithEmailAddress", body, Record());
    transport->Fail(
        1, BackendError::Make("", 400, "InvalidEmailOrPassword", 1142, "Invalid email address or password"));
    client->Call("LoginWithEmailAddress", body, Record());
    transport->Release(2, 200, "not an envelope");
    client->Call("LoginWithEmailAddress", body, Record());
    transport->Succeed(3, {{"PlayFabId", "P"}});
    // Here the password also sits where a context object belongs, so a message about the malformed
    // context could repeat it.
    client->Call("AddUsernamePassword", {{"Password", password}, {"AuthenticationContext", password}},
                 Record());
    transport->Release(4, 502, nullptr);
    // These two are refused for the slash in the name and for the array body. They never reach the
    // transport, so there is no request to answer, yet both still deliver an error and bring the
    // total to six.
    client->Call("Add/UsernamePassword", body, Record());
    client->Call("AddUsernamePassword", json::array({password}), Record());
    Pump();

    ASSERT_EQ(delivered.size(), 6u);
    // Without this check the loop below would pass on an empty log, having examined nothing.
    EXPECT_FALSE(capture.Entries().empty()) << "the failures above are logged";
    for (const engine::LogEntry& entry : capture.Entries()) {
        SCOPED_TRACE(entry.message);
        EXPECT_EQ(entry.message.find(password), std::string::npos);
    }
    for (const Delivery& delivery : delivered) {
        SCOPED_TRACE(delivery.result.error.error);
        EXPECT_FALSE(delivery.result.ok);
        EXPECT_EQ(delivery.result.error.GenerateErrorReport().find(password), std::string::npos);
    }
}

}  // namespace
}  // namespace services::testing
