#pragma once
// ExecuteCloudScript: the server functions by name. A function reads its argument record through
// Arguments (refusing with ScriptError), does its work inside the request's one transaction and
// returns the FunctionResult object. A refused call is rolled back and answers
// {"FunctionName", "Revision", "Error": {"Error": "JavascriptException", "Message", "StackTrace"}}.
//
// There is one implementation of the functions; its revision is the title data
// "CloudscriptVersion". A request pinned to another revision is refused.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Arguments.h"
#include "backend/Operations.h"
#include "backend/RequestContext.h"

namespace backend {

struct FunctionCall {
    RequestContext& context;
    const std::string& playerId;
    const Arguments& args;
};

using ServerFunction = std::function<nlohmann::json(FunctionCall&)>;

class CloudScript {
public:
    static constexpr int DEFAULT_REVISION = 479;

    void Add(std::string name, ServerFunction function) {
        m_Functions[std::move(name)] = std::move(function);
    }
    bool Has(std::string_view name) const { return m_Functions.find(name) != m_Functions.end(); }
    // Adds the operation "ExecuteCloudScript"; the table keeps a reference to this object.
    void RegisterOperation(OperationTable& table);

    static int Revision(const SeedData& seed);

private:
    nlohmann::json Execute(OperationCall& call);

    std::map<std::string, ServerFunction, std::less<>> m_Functions;
};

}  // namespace backend
