/*
 * Runs a named server function for one request and wraps its outcome in an answer record. Problems
 * with the request's own fields leave Execute as ApiError, while a ScriptError from the function
 * becomes the answer's "Error" entry.
 */
#include "backend/CloudScript.h"

#include "backend/Errors.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using nlohmann::json;

json ScriptErrorRecord(const std::string& error, const std::string& message,
                       const std::string& functionName) {
    return {{"Error", error}, {"Message", message}, {"StackTrace", "at handlers." + functionName}};
}

// A missing selection counts as Live. Live and Latest both accept the one deployed revision;
// Specific passes only when its number equals it.
void CheckRevision(const Arguments& fields, int revision) {
    std::string selection = fields.OptionalText("RevisionSelection", 16).value_or("Live");
    if (selection == "Live" || selection == "Latest")
        return;
    if (selection != "Specific")
        fields.Refuse("\"RevisionSelection\" must be Live, Latest or Specific");
    std::int64_t wanted = fields.Int("SpecificRevision", 0, 1'000'000);
    if (wanted != revision) {
        throw ApiError(400, "CloudScriptNotFound", 1133,
                       "Revision " + std::to_string(wanted) + " is not deployed");
    }
}

}  // namespace

int CloudScript::Revision(const SeedData& seed) {
    auto found = seed.titleData.find("CloudscriptVersion");
    if (found == seed.titleData.end())
        return DEFAULT_REVISION;
    // std::stoi throws for text that doesn't start with a number and for one beyond int; both fall
    // back to the default.
    try {
        return std::stoi(found->second);
    } catch (const std::exception&) {
        return DEFAULT_REVISION;
    }
}

void CloudScript::RegisterOperation(OperationTable& table) {
    table.Add("ExecuteCloudScript", {true, [this](OperationCall& call) { return Execute(call); }});
}

json CloudScript::Execute(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::string name = fields.Text("FunctionName", 64);
    int revision = Revision(call.Seed());
    CheckRevision(fields, revision);
    // The value is not used; reading it refuses a request that sends something other than a
    // boolean.
    fields.OptionalBool("GeneratePlayStreamEvent");
    json answer = {{"FunctionName", name}, {"Revision", revision}, {"Logs", json::array()}};
    auto found = m_Functions.find(name);
    try {
        json result = call.InTransaction([&](RequestContext& context, const std::string& playerId) -> json {
            // An unknown name does no work in the transaction; its error record is added
            // afterwards.
            if (found == m_Functions.end())
                return nullptr;
            // A missing parameter becomes null, which Arguments reads as an empty record. The
            // Script refusal turns bad arguments into the ScriptError caught below.
            Arguments args(fields.Has("FunctionParameter") ? call.Body().at("FunctionParameter") : json(),
                           Arguments::Refusal::Script);
            FunctionCall functionCall{context, playerId, args};
            return found->second(functionCall);
        });
        if (found == m_Functions.end()) {
            answer["Error"] =
                ScriptErrorRecord("CloudScriptFunctionNotFound", "No function named " + name, name);
        } else {
            answer["FunctionResult"] = std::move(result);
        }
    } catch (const ScriptError& error) {
        // Caught outside InTransaction on purpose: the exception has to pass through it for the
        // call's changes to be rolled back.
        answer["Error"] = ScriptErrorRecord("JavascriptException", error.what(), name);
    }
    return answer;
}

}  // namespace backend
