// Rewarded videos: whether the extra life may be offered, free videos, and the start and end of a
// video with the balances the server grants for it.
#include <string>

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "online/CloudScriptResult.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::GlobalGameVariables;

namespace {

// A boolean, or a text that parses as one.
bool IsTrue(const json* value) {
    // A member missing from the answer arrives here as null and counts as false, so callers can
    // pass the result of JsonFields::Member straight in.
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // Text that does not parse counts as false, and so do the remaining JSON types: a number 1 is
    // false here.
    if (value->is_string())
        return engine::ParseBool(value->get<std::string>()).value_or(false);
    return false;
}

// Takes a balance as a number or as text, so 25 and "25" both give 25. An empty result means the
// value is unusable and the caller has to keep the balance it has.
std::optional<int> BalanceOf(const json& value) {
    return value.is_string() ? JsonFields::ParseInt32(value.get<std::string>()) : JsonFields::Int32(value);
}

// "CT", "VT", "GP" and "FV" of a video's answer, when it says that balances changed.
void ApplyVideoBalances(const json& functionResult) {
    // Without a true UpdateCurrency the balances are left alone, even when the answer carries the
    // codes.
    if (!IsTrue(JsonFields::Member(functionResult, "UpdateCurrency")))
        return;
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    // The values are new totals, not differences: an FV of 3 sets the allowance to 3, whatever it
    // was. The codes are handled one by one, so a missing or invalid one keeps its old value while
    // the others are still applied.
    for (const char* code : {"CT", "VT", "GP", "FV"}) {
        const json* member = JsonFields::Member(functionResult, code);
        if (!member)
            continue;
        std::optional<int> balance = BalanceOf(*member);
        if (!balance) {
            engine::Log::Error(std::string("Invalid balance of ") + code +
                               " after a video: " + member->dump());
        } else if (std::string(code) == "FV") {
            game.FreeVideoAllowance = *balance;
        } else {
            PlayFabInterface::UpdateCurrency(code, *balance);
        }
    }
}

}  // namespace

// The server decides. The callback gets success with a bool as payload, and a missing or
// unreadable ShowAdForLife arrives as false, so callers must look at the payload and not only at
// the success.
void PlayFabInterface::ShouldShowAdForLife(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send(
        "ExecuteCloudScript", GetCloudScriptRequest("ShouldShowAdForLife"), std::move(callback),
        [](const services::BackendResult& result) {
            CloudScriptResult script = CloudScriptResult::From(result.data);
            // A request can succeed while the script it ran failed, so script.Error needs its own
            // check beside the error handler below.
            if (script.Error) {
                SafeCallCallbackFromResult(result, Failure(script.Error->Message));
                return;
            }
            bool show = IsTrue(JsonFields::Member(script.FunctionResult, "ShowAdForLife"));
            SafeCallCallbackFromResult(result, Response(true, Response::Error(), show));
        },
        [](const services::BackendResult& error) {
            engine::Log::Info("Error with last Rewarded Ad time response: " + error.error.errorMessage);
            SafeCallCallbackFromError(error);
        });
}

// The server does the counting, and local balances change only through ApplyVideoBalances once it
// has accepted. A script error ends the handler before that, so a refused video changes nothing
// locally.
void PlayFabInterface::SubtractVideoToken(Model::API::AdType AdType, Callback callback) {
    if (!GlobalGameVariables::Instance().IsLoggedIn) {
        Answer(callback, Failure(NOT_LOGGED_INTO_PLAYFAB));
        return;
    }
    json argument = {{"adType", Model::API::AdTypeName(AdType)}};
    Send("ExecuteCloudScript", GetCloudScriptRequest("SubtractVideoToken", std::move(argument)),
         std::move(callback), [](const services::BackendResult& result) {
             CloudScriptResult script = CloudScriptResult::From(result.data);
             if (script.Error) {
                 engine::Log::Warning("Free video refused: " + script.Error->Message);
                 SafeCallCallbackFromResult(result, Failure(script.Error->Message));
                 return;
             }
             ApplyVideoBalances(script.FunctionResult);
             SafeCallCallbackFromResult(result, Response(true));
         });
}

// The callback is empty and the answer is not looked at; a failed request only reaches the log, so
// callers get no sign of it.
void PlayFabInterface::LogAdStarted(const std::string& PlacementId, Model::API::AdType AdType) {
    if (!GlobalGameVariables::Instance().AuthenticationContext) {
        engine::Log::Error("LogAdStarted failed because user is not logged in");
        return;
    }
    json argument = {{"placementId", PlacementId}, {"adType", Model::API::AdTypeName(AdType)}};
    Send(
        "ExecuteCloudScript", GetCloudScriptRequest("LogAdStarted", std::move(argument)), Callback(),
        [](const services::BackendResult&) {},
        [](const services::BackendResult& error) {
            engine::Log::Error("Error logging ad started: " + error.error.errorMessage);
        });
}

// Success goes to the server as a plain argument, so an unsuccessful video is reported through the
// same call. Whether balances change depends on the server's answer, not on this flag.
void PlayFabInterface::LogAdCompleted(const std::string& PlacementId, bool Success, Callback callback) {
    if (!GlobalGameVariables::Instance().AuthenticationContext) {
        engine::Log::Error("LogAdCompleted failed because the useer is not logged in");
        Answer(callback, Failure(NOT_LOGGED_INTO_PLAYFAB));
        return;
    }
    json argument = {{"placementId", PlacementId}, {"success", Success}};
    Send(
        "ExecuteCloudScript", GetCloudScriptRequest("LogAdCompleted", std::move(argument)),
        std::move(callback),
        [](const services::BackendResult& result) {
            CloudScriptResult script = CloudScriptResult::From(result.data);
            // Unlike in SubtractVideoToken, a script error does not end the handler: it is logged,
            // and the callback still gets success.
            if (script.Error)
                engine::Log::Warning("LogAdCompleted refused: " + script.Error->Message);
            ApplyVideoBalances(script.FunctionResult);
            SafeCallCallbackFromResult(result, Response(true));
        },
        [](const services::BackendResult& error) {
            engine::Log::Error("Error logging ad completed: " + error.error.errorMessage);
            SafeCallCallbackFromError(error);
        });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
