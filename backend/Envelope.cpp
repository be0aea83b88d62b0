/*
 * Builds the JSON bodies for successes and refusals, repeating the HTTP status in the body as
 * code.
 */
#include "backend/Envelope.h"

namespace backend {

// A status without its own case, such as 403, reads "InternalServerError".
const char* Envelope::StatusText(int httpStatus) {
    switch (httpStatus) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 404:
            return "NotFound";
        case 503:
            return "ServiceUnavailable";
        default:
            return "InternalServerError";
    }
}

Reply Envelope::Success(nlohmann::json data) {
    return {200, {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}};
}

// The two codes are independent: a taken display name has httpStatus 400 and errorCode 1058.
Reply Envelope::Failure(int httpStatus, const std::string& name, int errorCode, const std::string& message) {
    return {httpStatus,
            {{"code", httpStatus},
             {"status", StatusText(httpStatus)},
             {"error", name},
             {"errorCode", errorCode},
             {"errorMessage", message}}};
}

}  // namespace backend
