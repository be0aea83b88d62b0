/*
 * Checks each request on the calling thread, then hands it to a worker that makes one blocking
 * HTTP call and answers through the done function. Each job owns copies of what it needs and
 * shares just a stop flag with the transport. The destructor raises that flag before it releases
 * the pool, so jobs starting later answer at once instead of connecting.
 */
#include "services/HttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>

#include "engine/jobs/ThreadPool.h"
#include "services/BackendError.h"

namespace services {

// Owned jointly by the transport and its jobs, so a job can read the flag without touching the
// transport.
struct HttpTransport::Shared {
    std::atomic<bool> stopping{false};
};

namespace {

using nlohmann::json;

void Answer(const BackendTransport::Done& done, const BackendError& error) {
    done(error.httpStatus, error.ToEnvelope());
}

BackendError Unavailable(const std::string& operation, std::string message) {
    return BackendError::Make(operation, 503, "ServiceUnavailable", BackendErrorCodes::SERVICE_UNAVAILABLE,
                              std::move(message));
}

// A header value may not carry control characters (they would split the header).
bool IsValidHeaderValue(const std::string& value) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters.
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// The operation becomes part of the path and the ticket a header value, so both are checked before
// a job is queued. An empty ticket passes; Post then leaves the header out.
std::optional<BackendError> RefusalOf(const std::string& operation, const std::string& sessionTicket) {
    if (!BackendTransport::IsValidOperationName(operation)) {
        return BackendError::Make(operation, 400, "InvalidRequest", BackendErrorCodes::INVALID_REQUEST,
                                  "The operation name is not valid");
    }
    if (!IsValidHeaderValue(sessionTicket)) {
        return BackendError::Make(operation, 400, "InvalidRequest", BackendErrorCodes::INVALID_REQUEST,
                                  "The session ticket holds characters a header cannot carry");
    }
    return std::nullopt;
}

void Post(const HttpEndpoint& endpoint, const HttpTransportOptions& options, const std::string& operation,
          const json& body, const std::string& sessionTicket, const BackendTransport::Done& done) {
    // Each request gets its own client, so workers share no connection state.
    httplib::Client client(endpoint.host, endpoint.port);
    client.set_connection_timeout(options.connectTimeout);
    client.set_read_timeout(options.readTimeout);
    client.set_write_timeout(options.writeTimeout);
    httplib::Headers headers;
    if (!sessionTicket.empty())
        headers.emplace("X-Authorization", sessionTicket);
    // Invalid UTF-8 in a text is replaced rather than thrown on; an exception here would leave the
    // worker without having answered.
    std::string payload = body.dump(-1, ' ', false, json::error_handler_t::replace);
    httplib::Result result =
        client.Post(("/Client/" + operation).c_str(), headers, payload, "application/json");
    // False only when no HTTP response came back. A 400 or 500 from the backend is a response, and
    // its envelope is passed on below.
    if (!result) {
        Answer(done, Unavailable(operation, "Could not reach the backend at " + endpoint.Url() + ": " +
                                                httplib::to_string(result.error())));
        return;
    }
    // Parsing without exceptions: malformed text gives a discarded value, which the next check
    // turns into an InvalidResponse error.
    json envelope = json::parse(result->body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        Answer(done, BackendError::Make(operation, result->status, "InvalidResponse",
                                        BackendErrorCodes::INVALID_RESPONSE,
                                        "The backend's answer (HTTP " + std::to_string(result->status) +
                                            ") is not a JSON object"));
        return;
    }
    done(result->status, std::move(envelope));
}

bool IsHostCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number: "80a" stops early and "+80" does not parse. A value too
    // large for int fails here, while 70000 and -1 parse and are refused by the range check.
    if (text.empty() || status != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

// At least one worker is started, since with none the submitted requests would never be answered.
HttpTransport::HttpTransport(HttpEndpoint endpoint, HttpTransportOptions options)
    : m_Endpoint(std::move(endpoint)),
      m_Options(options),
      m_Shared(std::make_shared<Shared>()),
      m_Pool(std::make_unique<engine::ThreadPool>(std::max(1, options.workerCount))) {}

HttpTransport::~HttpTransport() {
    // Must precede the reset: otherwise queued jobs would still try to connect, and each could
    // hold up the destructor for its timeouts.
    m_Shared->stopping = true;
    m_Pool.reset();
}

// A refusal is answered inside this call, on the caller's thread; other answers come from a
// worker.
void HttpTransport::Send(std::string operation, json body, std::string sessionTicket, Done done) {
    if (std::optional<BackendError> refusal = RefusalOf(operation, sessionTicket)) {
        Answer(done, *refusal);
        return;
    }
    m_Pool->Submit([endpoint = m_Endpoint, options = m_Options, shared = m_Shared,
                    operation = std::move(operation), body = std::move(body),
                    sessionTicket = std::move(sessionTicket), done = std::move(done)] {
        if (shared->stopping) {
            Answer(done, Unavailable(operation, "The connection to the backend was closed"));
            return;
        }
        Post(endpoint, options, operation, body, sessionTicket, done);
    });
}

std::optional<HttpEndpoint> HttpTransport::ParseUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme)
        return std::nullopt;
    url.remove_prefix(scheme.size());
    if (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    // Splits at the last colon; an earlier one stays in the host, where the character check
    // refuses it, so IPv6 addresses are not accepted. A colon in first place would mean an empty
    // host.
    std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string_view host = url.substr(0, colon);
    for (char c : host) {
        if (!IsHostCharacter(c))
            return std::nullopt;
    }
    std::optional<int> port = ParsePort(url.substr(colon + 1));
    if (!port)
        return std::nullopt;
    return HttpEndpoint{std::string(host), *port};
}

}  // namespace services
