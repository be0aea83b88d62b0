#pragma once
// A transport for tests: records every request and holds its answer until the test releases it,
// in any order, with success, an error or a raw envelope; a request never released is never
// answered. A responder, when set, may answer a request inside Send instead.
//
// Thread-safe: requests may be sent and released from any thread. Answers run outside the lock,
// on the thread that releases them.

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/BackendError.h"
#include "services/BackendTransport.h"

namespace services {

class ScriptedTransport final : public BackendTransport {
public:
    struct Request {
        std::size_t id = 0;  // 1, 2, ... in sending order
        std::string operation;
        nlohmann::json body;
        std::string sessionTicket;
    };
    struct Answer {
        int httpStatus = 200;
        nlohmann::json envelope;
    };
    // Answers a request at once, or nullopt to hold it.
    using Responder = std::function<std::optional<Answer>(const Request&)>;

    void Send(std::string operation, nlohmann::json body, std::string sessionTicket, Done done) override;

    void SetResponder(Responder responder);

    // Every request sent so far, in order, answered or not.
    std::vector<Request> Requests() const;
    // The newest request (a default Request when none was sent).
    Request LastRequest() const;
    // Ids of the requests still held, in sending order.
    std::vector<std::size_t> PendingIds() const;
    std::size_t PendingCount() const;

    // Releases a held request with a raw answer; false (nothing happens) when the id is unknown or
    // already answered.
    bool Release(std::size_t id, int httpStatus, nlohmann::json envelope);
    // A 200 envelope with the data.
    bool Succeed(std::size_t id, nlohmann::json data);
    // The error envelope of the error's fields (its operation is not used).
    bool Fail(std::size_t id, const BackendError& error);

    static Answer SuccessAnswer(nlohmann::json data);
    static Answer ErrorAnswer(int httpStatus, std::string error, int errorCode, std::string errorMessage);

private:
    mutable std::mutex m_Mutex;
    std::vector<Request> m_Requests;
    std::map<std::size_t, Done> m_Pending;
    Responder m_Responder;
};

}  // namespace services
