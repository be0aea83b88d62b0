#pragma once
// The two ways a request is refused. An ApiError becomes the error envelope of a standard
// operation; a ScriptError becomes the Error member of an ExecuteCloudScript answer. Both roll
// back the request's transaction.

#include <stdexcept>
#include <string>

namespace backend {

class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, std::string name, int errorCode, const std::string& message)
        : std::runtime_error(message),
          m_HttpStatus(httpStatus),
          m_Name(std::move(name)),
          m_ErrorCode(errorCode) {}

    int HttpStatus() const { return m_HttpStatus; }
    const std::string& Name() const { return m_Name; }
    int ErrorCode() const { return m_ErrorCode; }

    // A 400 "InvalidParams" refusal naming the offending field.
    static ApiError InvalidParams(const std::string& message) {
        return {400, "InvalidParams", 1000, message};
    }

private:
    int m_HttpStatus;
    std::string m_Name;
    int m_ErrorCode;
};

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace backend
