#pragma once
// Serves a Server over HTTP: POST /Client/<Operation> with a JSON body and the session ticket in
// the X-Authorization header; the answer is the envelope as JSON with its HTTP status. Plain HTTP
// only: meant for loopback or a trusted network.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace backend {

class Server;

class HttpServer {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

    HttpServer(Server& server, std::string host, int port);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on a thread of its own. Port 0 picks a free port. False when the
    // address cannot be bound (logged) and after a Stop: a server starts once.
    bool Start();
    // The bound port, 0 before a successful Start.
    int Port() const { return m_BoundPort; }
    // Stops accepting, finishes the requests in progress and joins the thread. Idempotent.
    void Stop();

private:
    void Route();

    Server& m_Server;
    std::string m_Host;
    int m_Port;
    int m_BoundPort = 0;
    bool m_Started = false;
    std::atomic<bool> m_LoopEnded{false};
    std::unique_ptr<httplib::Server> m_Http;
    std::thread m_Thread;
};

}  // namespace backend
