/*
 * Checks the life of a request from Call to callback. The scripted transport holds each request
 * until it is answered by id, the client queues the answer, and Pump runs the callback on the main
 * thread, where the fixture records it in delivered. Around that path the tests cover error
 * answers, refused requests, repeated or missing answers, and a client destroyed before or during
 * delivery. Weak pointers to the custom data show whether a request has let go of what it held.
 */
#include "services/BackendClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "tests/services/ClientFixture.h"

namespace services::testing {
namespace {

using engine::LogLevel;

class BackendClientTest : public ClientFixture {};

TEST_F(BackendClientTest, AnswerWaitsForTheServicePumpAndRunsOnTheMainThread) {
    client->Call("GetTitleData", {{"Keys", {"DeployedVersion"}}}, Record());
    ASSERT_EQ(transport->PendingCount(), 1u);
    // The answer is given on another thread to show that the callback does not run there. Joining
    // first means the answer has certainly been given, so an empty delivered list proves waiting
    // and not luck with timing.
    std::thread answering([&] { transport->Succeed(1, {{"Data", {{"DeployedVersion", "797"}}}}); });
    answering.join();
    EXPECT_TRUE(delivered.empty()) << "answers wait for the pump";
    // A request counts as pending until its answer is delivered, not merely until the transport
    // has answered.
    EXPECT_EQ(client->PendingCount(), 1u);

    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].result.ok);
    EXPECT_EQ(delivered[0].result.data["Data"]["DeployedVersion"], "797");
    EXPECT_EQ(delivered[0].thread, std::this_thread::get_id());
    EXPECT_EQ(client->PendingCount(), 0u);

    Pump();
    EXPECT_EQ(delivered.size(), 1u) << "never twice";
}

TEST_F(BackendClientTest, AnswersArriveInAnyOrderEachWithItsOwnCustomData) {
    // The custom data 1 to 3 matches the ids the transport gives the requests, so answering in the
    // order 3, 1, 2 must yield the same numbers in both the custom data and the Id field. Any
    // mix-up between requests would make the two differ.
    for (int i = 1; i <= 3; ++i)
        client->Call("GetUserInventory", {}, Record(), std::make_shared<int>(i));
    for (std::size_t id : {3u, 1u, 2u})
        transport->Succeed(id, {{"Id", id}});
    Pump();

    ASSERT_EQ(delivered.size(), 3u);
    const int expectedOrder[] = {3, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BackendResult& result = delivered[i].result;
        ASSERT_TRUE(result.customData);
        // The cast is unchecked, so it must name the type that was passed to Call.
        EXPECT_EQ(*std::static_pointer_cast<int>(result.customData), expectedOrder[i]);
        EXPECT_EQ(result.data["Id"], expectedOrder[i]);
    }
}

TEST_F(BackendClientTest, ErrorAnswersCarryTheirFields) {
    struct Case {
        const char* name;
        int httpStatus;
        json envelope;
        std::string error;
        int errorCode;
        std::string message;
    };
    // Either the HTTP status or the envelope can signal failure: a 200 whose own code is 400 is
    // still an error. When the envelope has no details, the name and message are built from the
    // status, as with the bare 500, and a missing errorCode reads as 0.
    const Case cases[] = {
        {"expired session", 401,
         ScriptedTransport::ErrorAnswer(401, "NotAuthenticated", 1074,
                                        "requires a valid session: NotAuthenticated")
             .envelope,
         "NotAuthenticated", 1074, "requires a valid session: NotAuthenticated"},
        {"bare error status", 500, json::object(), "InternalServerError", 0,
         "The backend answered HTTP 500 without a message"},
        {"error inside a 200",
         200,
         {{"code", 400}, {"error", "InvalidParams"}, {"errorMessage", "bad"}},
         "InvalidParams",
         0,
         "bad"},
        {"not an envelope", 200, json::array({1, 2}), "InvalidResponse", BackendErrorCodes::INVALID_RESPONSE,
         "The backend's answer is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        engine::LogCapture capture;
        client->Call("GetUserInventory", {}, Record(), std::make_shared<int>(7));
        // The transport keeps counting ids from case to case, so the id is read from the last
        // request and not assumed to be 1.
        transport->Release(transport->LastRequest().id, c.httpStatus, c.envelope);
        Pump();
        ASSERT_EQ(delivered.size(), 1u);
        const BackendResult& result = delivered[0].result;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.operation, "GetUserInventory");
        EXPECT_EQ(result.error.error, c.error);
        EXPECT_EQ(result.error.errorCode, c.errorCode);
        EXPECT_EQ(result.error.errorMessage, c.message);
        // The report joins the operation's path and the message, for example
        // "/Client/GetUserInventory: bad".
        EXPECT_EQ(result.error.GenerateErrorReport(), "/Client/GetUserInventory: " + c.message);
        ASSERT_TRUE(result.customData) << "custom data comes back with errors too";
    }
}

TEST_F(BackendClientTest, SuccessWithoutDataAnswersAnEmptyObjectAndWarns) {
    engine::LogCapture capture;
    client->Call("UnlinkFacebookAccount", {}, Record());
    // The envelope reports success but has no data field. Callers still get an object, so they can
    // look up fields without first checking for null.
    transport->Release(1, 200, {{"code", 200}, {"status", "OK"}});
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].result.ok);
    EXPECT_EQ(delivered[0].result.data, json::object());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Backend answer to UnlinkFacebookAccount carries no data object"));
}

TEST_F(BackendClientTest, NeverAnsweredRequestNeverCallsBackAndReleasesItsDataWithTheTransport) {
    auto customData = std::make_shared<int>(1);
    std::weak_ptr<int> watch = customData;
    // The pointer is moved in so that the test keeps only the weak one; a strong copy here would
    // keep the data alive and make the last check fail.
    client->Call("GetTitleData", {}, Record(), std::move(customData));
    for (int frame = 0; frame < 5; ++frame)
        Pump();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(client->PendingCount(), 1u);
    EXPECT_FALSE(watch.expired());

    // The client shares ownership of the transport, so both references are dropped before the
    // check. Resetting only the fixture's pointer would leave the transport alive inside the
    // client.
    client.reset();
    transport.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(BackendClientTest, AnswerAfterTheClientIsGoneIsDropped) {
    struct Case {
        const char* name;
        bool answerBeforeDestroy;
    };
    // The answer can come after the client is destroyed, or be queued already when that happens.
    // The two take different paths, and neither may call back or keep the custom data.
    for (const Case& c : {Case{"answered after", false}, Case{"queued, not yet pumped", true}}) {
        SCOPED_TRACE(c.name);
        // A new client is made in each round because the round destroys it. The fixture's
        // transport and the world outlive it, which is what lets an answer arrive late.
        client = std::make_unique<BackendClient>(transport, world.MainThread());
        bool called = false;
        auto customData = std::make_shared<int>(1);
        std::weak_ptr<int> watch = customData;
        client->Call(
            "GetTitleData", {}, [&](const BackendResult&) { called = true; }, std::move(customData));
        // Read while the request is fresh, since the id is needed after the client has gone.
        std::size_t id = transport->LastRequest().id;
        if (c.answerBeforeDestroy)
            transport->Succeed(id, json::object());
        client.reset();
        if (!c.answerBeforeDestroy)
            transport->Succeed(id, json::object());
        Pump();
        EXPECT_FALSE(called);
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(BackendClientTest, CallbackMayDestroyTheClientWhileOtherAnswersWait) {
    int calls = 0;
    // Destroys the client from inside its own callback, so delivery must not touch the client once
    // the callback returns. The second answer is already queued by then and has to be dropped,
    // which leaves calls at 1.
    auto destroyClient = [&](const BackendResult&) {
        ++calls;
        client.reset();
    };
    client->Call("GetTitleData", {}, destroyClient);
    client->Call("GetTitleData", {}, destroyClient);
    transport->Succeed(1, json::object());
    transport->Succeed(2, json::object());
    Pump();
    EXPECT_EQ(calls, 1);
}

TEST_F(BackendClientTest, EmptyCallbackIsSkippedAndAThrowingOneIsLogged) {
    engine::LogCapture capture;
    client->Call("GetTitleData", {}, BackendClient::Callback());
    // The exception must stop at the client. If it escaped the pump, the third answer would not be
    // delivered in this Pump.
    client->Call("GetTitleData", {}, [](const BackendResult&) { throw std::runtime_error("broken screen"); });
    client->Call("GetTitleData", {}, Record());
    for (std::size_t id : {1u, 2u, 3u})
        transport->Succeed(id, json::object());
    Pump();
    EXPECT_EQ(delivered.size(), 1u) << "the answer after the throwing callback still arrives";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Backend callback of GetTitleData failed: broken screen"));
    // The empty and the throwing callback both count as settled, so neither leaves its request
    // pending.
    EXPECT_EQ(client->PendingCount(), 0u);
}

// Answers every request twice, the way a faulty transport might.
class RepeatingTransport final : public BackendTransport {
public:
    // Answers before Send returns, so the client also has to cope with an answer that arrives
    // while Call is still running.
    void Send(std::string, json, std::string, Done done) override {
        done(200, ScriptedTransport::SuccessAnswer(json::object()).envelope);
        done(200, ScriptedTransport::SuccessAnswer(json::object()).envelope);
    }
};

TEST_F(BackendClientTest, RepeatedAnswerIsIgnored) {
    engine::LogCapture capture;
    // Uses the same main thread as the fixture's client, so the ordinary Pump delivers its answers
    // too.
    BackendClient repeating(std::make_shared<RepeatingTransport>(), world.MainThread());
    repeating.Call("GetTitleData", {}, Record());
    Pump();
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Backend answer to GetTitleData arrived twice; the repeat is ignored"));
}

TEST_F(BackendClientTest, RefusedRequestsAreAnsweredInTheNextPumpAndSendNothing) {
    struct Case {
        const char* name;
        std::string operation;
        json body;
        bool withTransport;
        std::string error;
        int errorCode;
    };
    // Operation names that are empty or contain path or query characters are refused, as are
    // bodies that are arrays or text. The last case has a valid request but no transport, and so
    // gets a different error and code.
    const Case cases[] = {
        {"path in the name", "../Admin", json::object(), true, "InvalidRequest",
         BackendErrorCodes::INVALID_REQUEST},
        {"empty name", "", json::object(), true, "InvalidRequest", BackendErrorCodes::INVALID_REQUEST},
        {"query in the name", "GetTitleData?x=1", json::object(), true, "InvalidRequest",
         BackendErrorCodes::INVALID_REQUEST},
        {"array body", "GetTitleData", json::array(), true, "InvalidRequest",
         BackendErrorCodes::INVALID_REQUEST},
        {"text body", "GetTitleData", "Keys", true, "InvalidRequest", BackendErrorCodes::INVALID_REQUEST},
        {"no transport", "GetTitleData", json::object(), false, "ServiceUnavailable",
         BackendErrorCodes::SERVICE_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        engine::LogCapture capture;
        BackendClient refusing(c.withTransport ? transport : nullptr, world.MainThread());
        // The transport is shared by the cases, so the check compares the number of requests
        // before and after the call.
        std::size_t sentBefore = transport->Requests().size();
        refusing.Call(c.operation, c.body, Record());
        EXPECT_TRUE(delivered.empty()) << "never answered inside Call";
        // The refusal takes the same route as a real answer, so callers can rely on their callback
        // not running before Call has returned.
        Pump();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_FALSE(delivered[0].result.ok);
        EXPECT_EQ(delivered[0].result.error.error, c.error);
        EXPECT_EQ(delivered[0].result.error.errorCode, c.errorCode);
        EXPECT_EQ(transport->Requests().size(), sentBefore);
        // Exactly one error line is expected per refusal, so a second report of the same problem
        // would fail here as well.
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, " refused: "), 1u);
    }
}

}  // namespace
}  // namespace services::testing
