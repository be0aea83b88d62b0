/*
 * Script functions that let a client report rewarded videos, spend free ones and ask about the
 * extra-life offer. Arguments are checked here, while the pending video and the grants are
 * AdLedger's work and the currencies are Wallet's. A video is paid in two calls: LogAdStarted
 * stores its type, and LogAdCompleted takes that stored type back and grants it.
 */
#include "backend/AdFunctions.h"

#include "backend/AdLedger.h"
#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

// Unknown types are refused here because AdLedger::Grant ignores a type it does not know.
std::string AdTypeOf(const Arguments& args) {
    std::string adType = args.Text("adType", 32);
    if (!GameConstants::IsAdType(adType))
        throw ScriptError("Unknown ad type: " + adType);
    return adType;
}

void CheckPlacement(const Arguments& args) {
    if (args.Text("placementId", 64) != GameConstants::REWARDED_VIDEO_PLACEMENT_ID) {
        throw ScriptError("Unknown placement");
    }
}

json Balances(FunctionCall& call) {
    json answer = Wallet(call.context, call.playerId).VideoBalances();
    answer["UpdateCurrency"] = true;
    return answer;
}

json LogAdStarted(FunctionCall& call) {
    CheckPlacement(call.args);
    AdLedger(call.context, call.playerId).Start(AdTypeOf(call.args));
    return {{"Success", true}};
}

json LogAdCompleted(FunctionCall& call) {
    CheckPlacement(call.args);
    bool finished = call.args.Bool("success");
    AdLedger ledger(call.context, call.playerId);
    // Taken before the outcome is looked at, so an abandoned video clears the pending one too. A
    // second completion then finds nothing pending and cannot be granted again.
    std::optional<std::string> adType = ledger.Finish();
    if (!finished)
        return {{"UpdateCurrency", false}};
    if (!adType)
        throw ScriptError("No video was started");
    // The type comes from the stored start, not from this call's arguments, so the client cannot
    // change it at the end.
    ledger.Grant(*adType);
    return Balances(call);
}

json SubtractVideoToken(FunctionCall& call) {
    std::optional<std::string> adType;
    // Checked before the charge, so a bad ad type is refused before a free video is spent.
    if (call.args.Has("adType"))
        adType = AdTypeOf(call.args);
    Wallet(call.context, call.playerId)
        .Charge(GameConstants::FREE_VIDEO_TOKEN, 1, "No free videos left today");
    // For "CHALLENGE_TOKEN" the grant has its own price: the call uses one free video and one
    // video token and adds one challenge token.
    if (adType)
        AdLedger(call.context, call.playerId).Grant(*adType);
    return Balances(call);
}

json ShouldShowAdForLife(FunctionCall& call) {
    return {{"ShowAdForLife", AdLedger(call.context, call.playerId).ShouldOfferExtraLife()}};
}

}  // namespace

void AdFunctions::Register(CloudScript& script) {
    script.Add("LogAdStarted", LogAdStarted);
    script.Add("LogAdCompleted", LogAdCompleted);
    script.Add("SubtractVideoToken", SubtractVideoToken);
    script.Add("ShouldShowAdForLife", ShouldShowAdForLife);
}

}  // namespace backend
