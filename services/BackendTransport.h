#pragma once
// How a backend request travels: a transport sends one request and answers it once, on any thread,
// with the HTTP status and the whole answer envelope ({"code", "status", "data"} or the error
// envelope). Transports never throw out of Send; a failure to deliver is answered as an error
// envelope (see BackendErrorCodes).
//
// The body is the request as it goes on the wire; it may carry a password, so a transport never logs
// it. sessionTicket is the X-Authorization value, empty for none.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

class BackendTransport {
public:
    // Called exactly once per Send, from any thread (possibly inside Send).
    using Done = std::function<void(int httpStatus, nlohmann::json envelope)>;

    virtual ~BackendTransport() = default;

    virtual void Send(std::string operation, nlohmann::json body, std::string sessionTicket, Done done) = 0;

    // 1 to 64 ASCII letters and digits: the only names that may become part of a request path.
    static bool IsValidOperationName(std::string_view operation) {
        if (operation.empty() || operation.size() > 64)
            return false;
        for (char c : operation) {
            bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (!letter && !(c >= '0' && c <= '9'))
                return false;
        }
        return true;
    }
};

}  // namespace services
