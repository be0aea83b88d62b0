#pragma once
// Runs each request on a backend embedded in the process. With Dispatch::ThreadPool the request
// runs on the engine's shared worker pool and answers there; with Dispatch::Inline it runs inside
// Send and answers before Send returns (deterministic tests and headless bots).
//
// Each queued request holds its own reference to the server, so the transport may be destroyed
// while requests are still running.

#include <memory>

#include "services/BackendTransport.h"

namespace backend {
class Server;
}

namespace engine {
class ThreadPool;
}

namespace services {

class InProcessTransport final : public BackendTransport {
public:
    enum class Dispatch { ThreadPool, Inline };

    // A null server answers every request with a "ServiceUnavailable" error. pool: where
    // Dispatch::ThreadPool runs requests (null: engine::ThreadPool::Shared()); it must outlive every
    // request sent.
    explicit InProcessTransport(std::shared_ptr<backend::Server> server,
                                Dispatch dispatch = Dispatch::ThreadPool, engine::ThreadPool* pool = nullptr);

    void Send(std::string operation, nlohmann::json body, std::string sessionTicket, Done done) override;

    Dispatch DispatchMode() const { return m_Dispatch; }

private:
    std::shared_ptr<backend::Server> m_Server;
    Dispatch m_Dispatch;
    engine::ThreadPool* m_Pool;
};

}  // namespace services
