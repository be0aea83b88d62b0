#pragma once
// The error of a backend answer: the text shown or logged, and the client library's error code
// (0 when not filled). The online facade exposes it as PlayFabInterface::Response::Error.

#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

class ResponseError {
public:
    ResponseError() = default;
    explicit ResponseError(std::string message) : Message(std::move(message)) {}
    ResponseError(std::string message, int code) : Message(std::move(message)), Code(code) {}

    static const engine::TypeInfo& StaticType();

    std::string Message;
    int Code = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
