/*
 * Pairs an HTTP status with a JSON body in a Reply, for results and refusals alike.
 */
#pragma once
// The answer envelopes of the client API.

#include <string>

#include <nlohmann/json.hpp>

#include "backend/Errors.h"
#include "backend/ServerConfig.h"

namespace backend {

class Envelope {
public:
    static Reply Success(nlohmann::json data);
    static Reply Failure(int httpStatus, const std::string& name, int errorCode, const std::string& message);
    // Unpacks the exception into the general overload; its what() text becomes errorMessage.
    static Reply Failure(const ApiError& error) {
        return Failure(error.HttpStatus(), error.Name(), error.ErrorCode(), error.what());
    }
    static const char* StatusText(int httpStatus);
};

}  // namespace backend
