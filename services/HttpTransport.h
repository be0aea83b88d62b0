#pragma once
// Sends each request as POST /Client/<operation> to a backend over plain HTTP (loopback or a
// trusted network; no TLS). Requests run on the transport's own worker threads, so a slow or
// unreachable backend never blocks the frame or the engine's job workers, and answer there.
//
// Failures are answered as error envelopes: no connection, a timeout or a broken transfer as 503
// "ServiceUnavailable" (BackendErrorCodes::SERVICE_UNAVAILABLE); an answer that is not a JSON
// object as "InvalidResponse" with the answer's HTTP status.
//
// Destroying the transport answers the requests that have not started with "ServiceUnavailable"
// and waits for the ones in progress (at most their timeouts).

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/BackendTransport.h"

namespace engine {
class ThreadPool;
}

namespace services {

struct HttpEndpoint {
    std::string host;
    int port = 0;

    std::string Url() const { return "http://" + host + ":" + std::to_string(port); }
};

struct HttpTransportOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{15000};
    std::chrono::milliseconds writeTimeout{5000};
    int workerCount = 2;
};

class HttpTransport final : public BackendTransport {
public:
    explicit HttpTransport(HttpEndpoint endpoint, HttpTransportOptions options = {});
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Send(std::string operation, nlohmann::json body, std::string sessionTicket, Done done) override;

    const HttpEndpoint& Endpoint() const { return m_Endpoint; }

    // "http://HOST:PORT" with an optional trailing "/": HOST of letters, digits, '.', '-' and '_',
    // PORT 1..65535. nullopt for anything else (another scheme, a path, a missing port).
    static std::optional<HttpEndpoint> ParseUrl(std::string_view url);

private:
    struct Shared;

    HttpEndpoint m_Endpoint;
    HttpTransportOptions m_Options;
    std::shared_ptr<Shared> m_Shared;
    std::unique_ptr<engine::ThreadPool> m_Pool;
};

}  // namespace services
