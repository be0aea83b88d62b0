/*
 * Converts backend errors between the C++ struct and the JSON envelope, and formats them for
 * reading. Errors made on the client side go out through ToEnvelope and are read back by
 * FromEnvelope, so they take the same path as the backend's own. Reading tolerates missing or
 * mistyped members by using a fallback for each.
 */
#include "services/BackendError.h"

#include "backend/Envelope.h"

namespace services {
namespace {

using nlohmann::json;

std::string TextMember(const json& envelope, const char* key, std::string fallback) {
    auto found = envelope.find(key);
    if (found == envelope.end() || !found->is_string())
        return fallback;
    return found->get<std::string>();
}

// A float such as 400.0 or a text such as "400" is not an integer here and gives the fallback.
int IntMember(const json& envelope, const char* key, int fallback) {
    auto found = envelope.find(key);
    if (found == envelope.end() || !found->is_number_integer())
        return fallback;
    return found->get<int>();
}

void AppendDetailLine(std::string& report, const std::string& field, const json& text) {
    if (!text.is_string())
        return;
    report += "\n" + field + ": " + text.get<std::string>();
}

}  // namespace

std::string BackendError::GenerateErrorReport() const {
    std::string report = "/Client/" + operation + ": " + errorMessage;
    if (!details.is_object())
        return report;
    // With errorMessage "Invalid input" and details {"Password": ["Too short", "No digit"]}, the
    // report gains two lines, "Password: Too short" and "Password: No digit". Values that are not
    // text are skipped.
    for (const auto& [field, value] : details.items()) {
        if (value.is_array()) {
            for (const json& text : value)
                AppendDetailLine(report, field, text);
        } else {
            AppendDetailLine(report, field, value);
        }
    }
    return report;
}

BackendError BackendError::FromEnvelope(std::string_view operation, int httpStatus, const json& envelope) {
    if (!envelope.is_object()) {
        return Make(operation, httpStatus, "InvalidResponse", BackendErrorCodes::INVALID_RESPONSE,
                    "The backend's answer is not a JSON object");
    }
    BackendError result;
    result.operation = std::string(operation);
    // The envelope's code takes precedence over the HTTP status, and must be settled first because
    // the fallback error name is derived from it. An empty object answered with HTTP 502 gives
    // status 502, error code 0 and a message naming 502.
    result.httpStatus = IntMember(envelope, "code", httpStatus);
    result.error = TextMember(envelope, "error", backend::Envelope::StatusText(result.httpStatus));
    result.errorCode = IntMember(envelope, "errorCode", 0);
    result.errorMessage =
        TextMember(envelope, "errorMessage",
                   "The backend answered HTTP " + std::to_string(httpStatus) + " without a message");
    auto details = envelope.find("errorDetails");
    if (details != envelope.end() && details->is_object())
        result.details = *details;
    return result;
}

// Leaves details null, which the report and ToEnvelope both treat as no details.
BackendError BackendError::Make(std::string_view operation, int httpStatus, std::string error, int errorCode,
                                std::string errorMessage) {
    BackendError result;
    result.operation = std::string(operation);
    result.httpStatus = httpStatus;
    result.error = std::move(error);
    result.errorCode = errorCode;
    result.errorMessage = std::move(errorMessage);
    return result;
}

json BackendError::ToEnvelope() const {
    json envelope = backend::Envelope::Failure(httpStatus, error, errorCode, errorMessage).body;
    if (details.is_object())
        envelope["errorDetails"] = details;
    return envelope;
}

}  // namespace services
