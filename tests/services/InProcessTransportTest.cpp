/*
 * Runs one login and title data round trip through InProcessTransport in both dispatch modes, then
 * checks two refusals. With Inline dispatch the answer is there when Send returns, so a single
 * world step delivers it. In the default mode it arrives later, so the test waits on the probe
 * before it steps.
 */
#include "services/InProcessTransport.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "services/BackendClient.h"
#include "tests/services/AnswerProbe.h"
#include "tests/services/EmbeddedBackend.h"

namespace services::testing {
namespace {

class InProcessTransportTest : public ::testing::Test {
protected:
    void Pump() { world.Step(0.02f); }

    // Clients are locals of the tests and go first, so the world and the server they work with
    // outlive them.
    engine::World world;
    EmbeddedBackend backend;
};

TEST_F(InProcessTransportTest, InlineLoginAndTitleDataRoundTrip) {
    auto transport =
        std::make_shared<InProcessTransport>(backend.server, InProcessTransport::Dispatch::Inline);
    BackendClient client(transport, world.MainThread());
    ExpectLoginAndTitleDataRoundTrip(client, [&] { Pump(); });
}

TEST_F(InProcessTransportTest, PoolLoginAndTitleDataRoundTrip) {
    auto probe = std::make_shared<AnswerProbe>(std::make_shared<InProcessTransport>(backend.server));
    BackendClient client(probe, world.MainThread());
    std::size_t expected = 0;
    ExpectLoginAndTitleDataRoundTrip(client, [&] {
        ASSERT_TRUE(probe->WaitForAnswers(++expected));
        Pump();
    });
}

TEST_F(InProcessTransportTest, RequestWithoutSessionIsRefusedAsNotAuthenticated) {
    BackendClient client(
        std::make_shared<InProcessTransport>(backend.server, InProcessTransport::Dispatch::Inline),
        world.MainThread());
    // No login came before, so there is no session to send along; the refusal is delivered through
    // the pump like any other result.
    std::optional<BackendResult> answer = CallAndWait(client, "GetTitleData", {}, [&] { Pump(); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error.httpStatus, 401);
    EXPECT_NE(answer->error.errorMessage.find("Authenticated"), std::string::npos);
}

TEST(InProcessTransportNoServerTest, AnswersServiceUnavailable) {
    // A null server is still answered, with 503 and before Send returns, so a caller is not left
    // waiting.
    InProcessTransport transport(nullptr, InProcessTransport::Dispatch::Inline);
    int status = 0;
    json envelope;
    transport.Send("GetTitleData", json::object(), "", [&](int httpStatus, json answer) {
        status = httpStatus;
        envelope = std::move(answer);
    });
    EXPECT_EQ(status, 503);
    EXPECT_EQ(envelope["error"], "ServiceUnavailable");
    EXPECT_EQ(envelope["errorCode"], BackendErrorCodes::SERVICE_UNAVAILABLE);
}

}  // namespace
}  // namespace services::testing
