/*
 * Checks the type of the answer and its error members before copying them, so malformed data gives
 * empty parts.
 */
#include "online/CloudScriptResult.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

std::string TextOf(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

CloudScriptResult CloudScriptResult::From(const nlohmann::json& data) {
    CloudScriptResult result;
    if (!data.is_object())
        return result;
    auto functionResult = data.find("FunctionResult");
    // Copied whatever its JSON type, so an explicit null looks the same as an absent member.
    if (functionResult != data.end())
        result.FunctionResult = *functionResult;
    auto error = data.find("Error");
    // An empty error object still sets Error, with three empty strings, so callers should test the
    // optional and not its texts.
    if (error != data.end() && error->is_object()) {
        result.Error = ScriptExecutionError{TextOf(*error, "Error"), TextOf(*error, "Message"),
                                            TextOf(*error, "StackTrace")};
    }
    return result;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
