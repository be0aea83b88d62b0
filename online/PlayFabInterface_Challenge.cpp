// The weekly challenge's server calls: the week's recipe, whether the player may play it, and
// buying a challenge token with gold pieces.
#include <string>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "online/CloudScriptResult.h"
#include "online/JsonBool.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

// Three things must hold: no script error, a result that is not null, and a "Success" member that
// reads as true. A missing or unreadable member counts as false. The name has a capital S, whereas
// GetLoadout reads a lower-case "success", so this check cannot replace the one there.
bool PlayFabInterface::IsCloudScriptResponseSuccess(const services::BackendResult& result) {
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error || script.FunctionResult.is_null())
        return false;
    return JsonFields::Bool(JsonFields::Member(script.FunctionResult, "Success")).value_or(false);
}

// Hands the script's result to the callback as unparsed JSON. GetDailyAssignments uses it as well
// as GetActiveChallenge, so a change here affects both.
void PlayFabInterface::AnswerFunctionResult(const services::BackendResult& result,
                                            const std::string& functionName) {
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error) {
        SafeCallCallbackFromResult(result, Failure(script.Error->Message));
        return;
    }
    // A script that returns nothing is a failure, so a callback that sees success can count on a
    // payload that is not null.
    if (script.FunctionResult.is_null()) {
        engine::Log::Error(functionName + " answered no result");
        SafeCallCallbackFromResult(result, Failure(functionName + " answered no result"));
        return;
    }
    SafeCallCallbackFromResult(result, Response(true, Response::Error(), script.FunctionResult));
}

void PlayFabInterface::GetActiveChallenge(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("GetActiveChallenge"), std::move(callback),
         [](const services::BackendResult& result) { AnswerFunctionResult(result, "GetActiveChallenge"); });
}

void PlayFabInterface::CheckCanPlayChallenge(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("CheckCanPlayChallenge"), std::move(callback),
         [](const services::BackendResult& result) {
             // A script error, a missing result and a plain refusal all become the same
             // Response(false).
             SafeCallCallbackFromResult(result, Response(IsCloudScriptResponseSuccess(result)));
         });
}

void PlayFabInterface::PurchaseChallengeToken(Callback callback) {
    if (!RequireSession(callback))
        return;
    Send("ExecuteCloudScript", GetCloudScriptRequest("PurchaseChallengeToken"), std::move(callback),
         [](const services::BackendResult& result) {
             bool bought = IsCloudScriptResponseSuccess(result);
             // No balance is read from the answer; the purchase is repeated locally as one token
             // more and its price less. This has to wait for the server's confirmation, and
             // COST_OF_CHALLENGE_TOKEN has to equal the price the server charges, or the local
             // Currency drifts from the server's.
             if (bought) {
                 GlobalGameVariables& game = GlobalGameVariables::Instance();
                 game.ChallengeTokens += 1;
                 game.Currency -= Constants::COST_OF_CHALLENGE_TOKEN;
             }
             // The message is empty unless the script itself failed, so a refusal without a script
             // error arrives as false with no reason.
             CloudScriptResult script = CloudScriptResult::From(result.data);
             SafeCallCallbackFromResult(
                 result,
                 Response(bought, Response::Error(script.Error ? script.Error->Message : std::string())));
         });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
