/*
 * Turns each request into a call of the backend's Handle and passes the reply to done, on the
 * caller's thread or as a pool job. Both paths go through HandleOn, which builds an error envelope
 * itself when there is no server or Handle throws a standard exception.
 */
#include "services/InProcessTransport.h"

#include "backend/Server.h"
#include "engine/jobs/ThreadPool.h"
#include "services/BackendError.h"

namespace services {
namespace {

using nlohmann::json;

void HandleOn(const std::shared_ptr<backend::Server>& server, const std::string& operation, const json& body,
              const std::string& sessionTicket, const BackendTransport::Done& done) {
    if (!server) {
        BackendError error =
            BackendError::Make(operation, 503, "ServiceUnavailable", BackendErrorCodes::SERVICE_UNAVAILABLE,
                               "No backend is running");
        done(error.httpStatus, error.ToEnvelope());
        return;
    }
    backend::Reply reply{0, nullptr};
    try {
        reply = server->Handle(operation, body, sessionTicket);
    } catch (const std::exception& failure) {
        BackendError error = BackendError::Make(operation, 500, "InternalServerError",
                                                BackendErrorCodes::INTERNAL_ERROR, failure.what());
        reply = {error.httpStatus, error.ToEnvelope()};
    }
    // Called outside the try block, so an exception thrown by done itself is not taken for a
    // failed request and answered a second time with a 500.
    done(reply.httpStatus, std::move(reply.body));
}

}  // namespace

InProcessTransport::InProcessTransport(std::shared_ptr<backend::Server> server, Dispatch dispatch,
                                       engine::ThreadPool* pool)
    : m_Server(std::move(server)), m_Dispatch(dispatch), m_Pool(pool) {}

void InProcessTransport::Send(std::string operation, json body, std::string sessionTicket, Done done) {
    if (m_Dispatch == Dispatch::Inline) {
        HandleOn(m_Server, operation, body, sessionTicket, done);
        return;
    }
    engine::ThreadPool& pool = m_Pool ? *m_Pool : engine::ThreadPool::Shared();
    // The job owns everything it needs: a shared reference to the server and the moved arguments.
    // It does not capture this, which is what lets it run after the transport is gone.
    pool.Submit([server = m_Server, operation = std::move(operation), body = std::move(body),
                 sessionTicket = std::move(sessionTicket),
                 done = std::move(done)] { HandleOn(server, operation, body, sessionTicket, done); });
}

}  // namespace services
