/*
 * Runs HttpTransport over real loopback sockets against three kinds of peer: the full backend
 * behind HttpServer, a port without a listener, and a fake server with scripted bodies.
 * SendAndWait turns the callback into a blocking call, so most tests read like plain function
 * calls. The round trip goes through a BackendClient instead, where the probe tells that an answer
 * has arrived and a world step then delivers it. Failures are expected as error envelopes with a
 * status, not as silence. ParseUrl is tested alone, without a socket.
 */
#include "services/HttpTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "backend/HttpServer.h"
#include "engine/core/World.h"
#include "tests/services/AnswerProbe.h"
#include "tests/services/EmbeddedBackend.h"

namespace services::testing {
namespace {

// A loopback port that nothing listens on: bound by the system's choice, then released.
int ClosedLoopbackPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the system to pick a free port; getsockname then writes the chosen
    // number back into this struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    // The struct holds the port in network byte order, so it is converted before it is used as a
    // plain number.
    return ntohs(address.sin_port);
}

struct Answered {
    int httpStatus = 0;
    json envelope;
};

// Sends one request straight through the transport and waits for its answer.
Answered SendAndWait(HttpTransport& transport, const std::string& operation, const std::string& ticket = "") {
    // The callback holds a reference to this promise, so it must have run before the function
    // returns. A promise also takes one value only: a second answer to the same request would
    // throw from set_value.
    std::promise<Answered> promise;
    transport.Send(operation, json::object(), ticket, [&](int httpStatus, json envelope) {
        promise.set_value({httpStatus, std::move(envelope)});
    });
    std::future<Answered> answer = promise.get_future();
    // Running out of time marks the test as failed, but get() below still waits on, so the promise
    // outlives the callback even then.
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    return answer.get();
}

// Both limits lie far below the 60 seconds SendAndWait allows, so a stuck connection is answered
// by the transport itself before the test gives up on it.
HttpTransportOptions ShortTimeouts() {
    HttpTransportOptions options;
    options.connectTimeout = std::chrono::milliseconds(500);
    options.readTimeout = std::chrono::milliseconds(2000);
    return options;
}

TEST(HttpTransportTest, LoginAndTitleDataRoundTripThroughTheBackendServer) {
    EmbeddedBackend backend;
    // Port 0 leaves the choice to the system, so the number to connect to is read from http.Port()
    // after Start.
    backend::HttpServer http(*backend.server, "127.0.0.1", 0);
    if (!http.Start())
        GTEST_SKIP() << "cannot listen on loopback";
    engine::World world;
    auto probe = std::make_shared<AnswerProbe>(
        std::make_shared<HttpTransport>(HttpEndpoint{"127.0.0.1", http.Port()}, ShortTimeouts()));
    BackendClient client(probe, world.MainThread());
    // A running total, raised before each wait: 1 for the login, 2 for the title data read. The
    // step must follow the wait, or the pump could run before the answer is there and deliver
    // nothing.
    std::size_t expected = 0;
    ExpectLoginAndTitleDataRoundTrip(client, [&] {
        ASSERT_TRUE(probe->WaitForAnswers(++expected));
        world.Step(0.02f);
    });

    HttpTransport direct(HttpEndpoint{"127.0.0.1", http.Port()}, ShortTimeouts());
    // Goes around the client, which holds a valid session by now, to send a ticket the backend did
    // not issue. The refusal comes from the backend and arrives as an ordinary envelope.
    Answered stale = SendAndWait(direct, "GetTitleData", "not-a-ticket");
    EXPECT_EQ(stale.httpStatus, 401);
    EXPECT_NE(stale.envelope["errorMessage"].get<std::string>().find("Authenticated"), std::string::npos);
}

TEST(HttpTransportTest, UnreachableBackendAnswersServiceUnavailable) {
    int port = ClosedLoopbackPort();
    HttpTransport transport(HttpEndpoint{"127.0.0.1", port}, ShortTimeouts());
    Answered answer = SendAndWait(transport, "GetTitleData");
    EXPECT_EQ(answer.httpStatus, 503);
    EXPECT_EQ(answer.envelope["error"], "ServiceUnavailable");
    EXPECT_EQ(answer.envelope["errorCode"], BackendErrorCodes::SERVICE_UNAVAILABLE);
    std::string message = answer.envelope["errorMessage"];
    // rfind with start 0 can match only at the very beginning, so this tests a prefix. The text
    // after the last colon is the cause of the failure and is left open.
    EXPECT_EQ(
        message.rfind("Could not reach the backend at http://127.0.0.1:" + std::to_string(port) + ": ", 0),
        0u)
        << message;
}

TEST(HttpTransportTest, AnswerThatIsNotAnEnvelopeIsAnInvalidResponse) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The status passes through unchanged, so "[1,2]" sent with 200 reports 200 and is still an
    // InvalidResponse: it is valid JSON, but an envelope has to be an object.
    const Case cases[] = {{"html page", 502, "<html>Bad gateway</html>"},
                          {"json array", 200, "[1,2]"},
                          {"empty body", 200, ""},
                          {"cut short", 200, "{\"code\":200,"}};
    httplib::Server fake;
    // Written by the test and read on the server's thread, hence atomic. It is set before the
    // request goes out, so the handler answers with the matching case.
    std::atomic<std::size_t> current{0};
    fake.Post(R"(/Client/(\w+))", [&](const httplib::Request&, httplib::Response& response) {
        response.status = cases[current].status;
        response.set_content(cases[current].body, "text/html");
    });
    int port = fake.bind_to_any_port("127.0.0.1");
    // Checked before the thread starts: leaving the test with a thread that is not joined would
    // end the whole program.
    ASSERT_GT(port, 0);
    // The socket already listens, so requests queue until the loop runs.
    std::thread serving([&] { fake.listen_after_bind(); });
    HttpTransport transport(HttpEndpoint{"127.0.0.1", port}, ShortTimeouts());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        current = i;
        Answered answer = SendAndWait(transport, "GetTitleData");
        EXPECT_EQ(answer.httpStatus, cases[i].status);
        EXPECT_EQ(answer.envelope["error"], "InvalidResponse");
        EXPECT_EQ(answer.envelope["errorCode"], BackendErrorCodes::INVALID_RESPONSE);
    }
    // stop() makes listen_after_bind return; without it the join would wait forever.
    fake.stop();
    serving.join();
}

TEST(HttpTransportTest, RequestThatCannotBeWrittenIsRefusedWithoutSending) {
    struct Case {
        const char* name;
        std::string operation;
        std::string ticket;
    };
    // The line break would begin a new header, and the slash would lead out of the /Client/ path.
    // Both are answered with 400 before a connection is tried.
    const Case cases[] = {{"header injection", "GetTitleData", "ticket\r\nX-Admin: 1"},
                          {"path in the operation", "../Admin", ""}};
    // Nothing listens here: a request that went out would answer ServiceUnavailable instead.
    HttpTransport transport(HttpEndpoint{"127.0.0.1", ClosedLoopbackPort()}, ShortTimeouts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answered answer = SendAndWait(transport, c.operation, c.ticket);
        EXPECT_EQ(answer.httpStatus, 400);
        EXPECT_EQ(answer.envelope["errorCode"], BackendErrorCodes::INVALID_REQUEST);
    }
}

TEST(HttpTransportTest, ParseUrlAcceptsOnlyHttpHostAndPort) {
    struct Case {
        const char* url;
        std::optional<HttpEndpoint> endpoint;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", HttpEndpoint{"127.0.0.1", 8080}},
        {"http://backend.local:1/", HttpEndpoint{"backend.local", 1}},
        {"http://my_host-2:65535", HttpEndpoint{"my_host-2", 65535}},
        {"https://127.0.0.1:8080", std::nullopt},
        {"http://127.0.0.1", std::nullopt},
        {"http://:8080", std::nullopt},
        {"http://127.0.0.1:0", std::nullopt},
        {"http://127.0.0.1:65536", std::nullopt},
        {"http://127.0.0.1:80x", std::nullopt},
        {"http://127.0.0.1:8080/Client", std::nullopt},
        {"http://user@host:8080", std::nullopt},
        {"127.0.0.1:8080", std::nullopt},
        {"HTTP://127.0.0.1:8080", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<HttpEndpoint> parsed = HttpTransport::ParseUrl(c.url);
        // Must stop the loop on a mismatch: past the check below, both optionals are read and have
        // to hold a value.
        ASSERT_EQ(parsed.has_value(), c.endpoint.has_value());
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->host, c.endpoint->host);
        EXPECT_EQ(parsed->port, c.endpoint->port);
    }
}

}  // namespace
}  // namespace services::testing
