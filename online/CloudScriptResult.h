#pragma once
// The data of an ExecuteCloudScript answer: the server function's result, or the script error that
// refused it. A request can succeed and still carry a script error.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace QuarnSoftware::Dunmarch::Social::Playfab {

struct ScriptExecutionError {
    std::string Error;  // the error's name, e.g. "JavascriptException"
    std::string Message;
    std::string StackTrace;
};

struct CloudScriptResult {
    // Null when the answer has none.
    nlohmann::json FunctionResult;
    std::optional<ScriptExecutionError> Error;

    // Members of the wrong type read as absent.
    static CloudScriptResult From(const nlohmann::json& data);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
