#include "backend/HttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "backend/Envelope.h"
#include "backend/Server.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

// Each keep-alive connection holds a worker while it is open, so the pool is sized for many
// clients rather than for the cores.
std::size_t WorkerThreads() {
    return std::max<std::size_t>(32, 4 * std::thread::hardware_concurrency());
}

void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.httpStatus;
    response.set_content(reply.body.dump(), "application/json");
}

}  // namespace

HttpServer::HttpServer(Server& server, std::string host, int port)
    : m_Server(server), m_Host(std::move(host)), m_Port(port), m_Http(std::make_unique<httplib::Server>()) {}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Route() {
    m_Http->set_payload_max_length(MAX_BODY_BYTES);
    // Answers are small; without this Nagle's algorithm and delayed acknowledgements add ~40 ms.
    m_Http->set_tcp_nodelay(true);
    // Address reuse for quick restarts, but no port sharing: a second server on the same port
    // must fail instead of silently taking half of the connections.
    m_Http->set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    m_Http->new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads()); };
    m_Http->Post(R"(/Client/([A-Za-z]{1,64}))", [this](const httplib::Request& request,
                                                       httplib::Response& response) {
        nlohmann::json body = request.body.empty() ? nlohmann::json(nullptr)
                                                   : nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded()) {
            Send(response, Envelope::Failure(400, "InvalidRequest", 1000, "The request body is not JSON"));
            return;
        }
        Send(response,
             m_Server.Handle(request.matches[1].str(), body, request.get_header_value("X-Authorization")));
    });
    m_Http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        Send(response, Envelope::Failure(response.status, Envelope::StatusText(response.status), 1071,
                                         "Use POST /Client/<Operation>"));
    });
}

bool HttpServer::Start() {
    if (m_Thread.joinable())
        return true;
    if (m_Started)
        return false;  // a stopped server does not start again
    m_Started = true;
    Route();
    m_BoundPort =
        m_Port == 0 ? m_Http->bind_to_any_port(m_Host) : (m_Http->bind_to_port(m_Host, m_Port) ? m_Port : -1);
    if (m_BoundPort <= 0) {
        engine::Log::Error("backend: cannot listen on " + m_Host + ":" + std::to_string(m_Port));
        m_BoundPort = 0;
        return false;
    }
    m_Thread = std::thread([this] {
        m_Http->listen_after_bind();
        m_LoopEnded = true;
    });
    // Stop() only reaches a loop that runs, so Start returns once it does (or has already ended).
    while (!m_Http->is_running() && !m_LoopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpServer::Stop() {
    if (!m_Thread.joinable())
        return;
    m_Http->stop();
    m_Thread.join();
}

}  // namespace backend
