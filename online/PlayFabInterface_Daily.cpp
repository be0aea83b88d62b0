// The daily login check (reward and free-video allowance), the daily assignments and the title
// news.
#include <cstdint>
#include <limits>
#include <string>

#include "core/CollectAssignmentRewardResponse.h"
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "online/CloudScriptResult.h"
#include "online/DailyRewardResponse.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

constexpr const char* REFRESH_FAILED = "Error refreshing assignments";

// Reads the record's fields by name from an object; false (logged) for anything else or a field
// of the wrong type.
bool ReadRecord(const engine::TypeInfo& type, void* record, const json& functionResult,
                const std::string& what) {
    // The caller must pass the type that describes the very struct behind record: the pointer is
    // void, so the compiler cannot check the pairing.
    if (!functionResult.is_object()) {
        engine::Log::Error(what + " answer carries no result object");
        return false;
    }
    engine::ReadContext context(what + " answer");
    // The server may send more fields than the record has, and those should not fill the log.
    context.warnUnknownKeys = false;
    return type.Read(record, functionResult, context);
}

// The balance plus the reward, when it fits 32 bits.
std::optional<int> AddToBalance(int reward) {
    // The sum is made in 64 bits because an int addition could overflow, which is undefined
    // behaviour. With a Currency of 2147483600 and a reward of 100 the total is 2147483700, above
    // the limit of 2147483647, so the result is empty instead of a wrapped negative balance.
    std::int64_t total = std::int64_t(GlobalGameVariables::Instance().Currency) + reward;
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(total);
}

// Reads and checks everything first and only then sets Currency and FreeVideoAllowance together. A
// failure on the way leaves both as they were.
void HandleDailyRewardResult(const services::BackendResult& result) {
    using Response = PlayFabInterface::Response;
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error) {
        PlayFabInterface::SafeCallCallbackFromResult(result,
                                                     PlayFabInterface::Failure(script.Error->Message));
        return;
    }
    Models::DailyRewardResponse reward;
    // Stays empty both for an answer that cannot be read and for a total that does not fit, so the
    // one check below covers both.
    std::optional<int> balance;
    if (ReadRecord(Models::DailyRewardResponse::StaticType(), &reward, script.FunctionResult, "Daily reward"))
        balance = AddToBalance(reward.Reward);
    if (!balance) {
        engine::Log::Error("Error doing daily reward check: the answer cannot be applied");
        PlayFabInterface::SafeCallCallbackFromResult(
            result, PlayFabInterface::Failure("Invalid daily reward answer"));
        return;
    }
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    // Reward is an amount to add, already done in AddToBalance: 500 and a reward of 50 give 550.
    // FreeVideoAllowance is a new total that replaces the old one.
    game.Currency = *balance;
    game.FreeVideoAllowance = reward.FreeVideoAllowance;
    PlayFabInterface::SafeCallCallbackFromResult(result, Response(true, Response::Error(), reward));
}

void HandleCollectResult(const services::BackendResult& result) {
    using Response = PlayFabInterface::Response;
    using Model::API::CollectAssignmentRewardResponse;
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error) {
        PlayFabInterface::SafeCallCallbackFromResult(result,
                                                     PlayFabInterface::Failure(script.Error->Message));
        return;
    }
    CollectAssignmentRewardResponse collected;
    // Without a balance the local one stays: 0 would wipe it.
    const json* newCurrency = JsonFields::Member(script.FunctionResult, "NewCurrency");
    // The tests run from left to right: the null test keeps the dereference valid, and the record
    // is read only once NewCurrency is known to be present as a 32-bit integer.
    if (!newCurrency || !JsonFields::Int32(*newCurrency) ||
        !ReadRecord(CollectAssignmentRewardResponse::StaticType(), &collected, script.FunctionResult,
                    "Assignment reward")) {
        engine::Log::Error("Assignment reward answer has no valid NewCurrency; the balance is kept");
        PlayFabInterface::SafeCallCallbackFromResult(
            result, PlayFabInterface::Failure("Invalid assignment reward answer"));
        return;
    }
    // NewCurrency is the total after the reward, so it replaces Currency. Adding it, as the daily
    // check does with its Reward, would count the old balance twice.
    GlobalGameVariables::Instance().Currency = collected.NewCurrency;
    PlayFabInterface::SafeCallCallbackFromResult(result, Response(true, Response::Error(), collected));
}

void HandleRefreshResult(const services::BackendResult& result) {
    using Response = PlayFabInterface::Response;
    CloudScriptResult script = CloudScriptResult::From(result.data);
    // A refusal can come in two ways: as script.Error, or as an "Error" member inside a result the
    // script returned. Only the member supplies the text for the callback: {"Error": {"Message":
    // "Too early"}} fails with "Too early", while a script error without that member gives
    // REFRESH_FAILED.
    const json* error = JsonFields::Member(script.FunctionResult, "Error");
    if (script.Error || !script.FunctionResult.is_object() || error) {
        std::optional<std::string> message = error ? JsonFields::Text(*error, "Message") : std::nullopt;
        PlayFabInterface::SafeCallCallbackFromResult(
            result, PlayFabInterface::Failure(message.value_or(REFRESH_FAILED)));
        return;
    }
    // The price is taken off locally only after the server accepted the refresh, so
    // REFRESH_ASSIGNMENTS_COST must equal what the server charges.
    GlobalGameVariables::Instance().Currency -= Constants::REFRESH_ASSIGNMENTS_COST;
    PlayFabInterface::SafeCallCallbackFromResult(result,
                                                 Response(true, Response::Error(), script.FunctionResult));
}

}  // namespace

void PlayFabInterface::DailyRewardCheck(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("DailyRewardCheck"), std::move(callback),
         HandleDailyRewardResult, [](const services::BackendResult& result) {
             engine::Log::Error("Error doing daily reward check: " + result.error.errorMessage);
             SafeCallCallbackFromError(result);
         });
}

void PlayFabInterface::GetDailyAssignments(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("GetDailyAssignments"), std::move(callback),
         [](const services::BackendResult& result) { AnswerFunctionResult(result, "GetDailyAssignments"); });
}

// The client works out no reward itself. It passes on whether a video was watched, and
// HandleCollectResult takes over the balance the server sends back.
void PlayFabInterface::CollectAssignmentReward(const std::string& DataName, bool WatchedAd,
                                               Callback callback) {
    if (!RequireSession(callback))
        return;
    json argument = {{"dataName", DataName}, {"watchedAd", WatchedAd}};
    Send("ExecuteCloudScript", GetCloudScriptRequest("CollectAssignmentReward", std::move(argument)),
         std::move(callback), HandleCollectResult);
}

void PlayFabInterface::RefreshAssignments(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("RefreshAssignments"), std::move(callback),
         HandleRefreshResult);
}

// One item is requested, yet the payload is still a list, so callers must index into an array and
// be ready for an empty one.
void PlayFabInterface::GetLatestNews(Callback callback) {
    if (!RequireLoggedIn(callback))
        return;
    Send("GetTitleNews", WithSession({{"Count", 1}}), std::move(callback),
         [](const services::BackendResult& result) {
             const json* news = JsonFields::Member(result.data, "News");
             // An answer without a "News" array becomes an empty array and still counts as
             // success.
             json items = news && news->is_array() ? *news : json::array();
             SafeCallCallbackFromResult(result, Response(true, Response::Error(), items));
         });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
