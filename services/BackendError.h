#pragma once
// An error answered for one backend request: refused by the backend (the error envelope) or made
// up on the client side (no connection, an answer that is not an envelope). It never holds the
// request's body, which may carry a password.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

// Codes the client side answers when the backend gives none of its own.
struct BackendErrorCodes {
    static constexpr int SERVICE_UNAVAILABLE = 1123;  // no connection, timeout, no transport
    static constexpr int INVALID_RESPONSE = 1124;     // the answer is not a well-formed envelope
    static constexpr int INVALID_REQUEST = 1125;      // refused before sending (bad operation or body)
    static constexpr int INTERNAL_ERROR = 1126;       // the transport failed while handling the request
};

struct BackendError {
    std::string operation;  // "LoginWithCustomID"; the report names it as "/Client/<operation>"
    int httpStatus = 0;
    std::string error;  // the error's name, e.g. "NotAuthenticated"
    int errorCode = 0;
    std::string errorMessage;
    // Optional per-field messages: an object of field name to a text or an array of texts.
    nlohmann::json details;

    // "/Client/<operation>: <errorMessage>" followed by one "\n<field>: <text>" line per detail
    // text.
    std::string GenerateErrorReport() const;

    // The error fields of an answer envelope; missing or wrongly typed members read as the
    // defaults of the answer's HTTP status.
    static BackendError FromEnvelope(std::string_view operation, int httpStatus,
                                     const nlohmann::json& envelope);
    static BackendError Make(std::string_view operation, int httpStatus, std::string error, int errorCode,
                             std::string errorMessage);

    // The error envelope carrying these fields (what a transport answers for an error of its own).
    nlohmann::json ToEnvelope() const;
};

}  // namespace services
