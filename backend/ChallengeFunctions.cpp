/*
 * Lets a player see, check and pay for entry to the weekly challenge. Describing it is open to any
 * level, while checking and buying share the level gate. Refusals are thrown as ScriptError and
 * results are returned as JSON records.
 */
#include "backend/ChallengeFunctions.h"

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Unlocks.h"
#include "backend/Wallet.h"
#include "backend/WeeklyChallenge.h"

namespace backend {
namespace {

using nlohmann::json;

// The required level is looked up by the challenge's difficulty, so changing that table entry
// moves both the gate and its message.
void RequireChallengeLevel(FunctionCall& call) {
    int required = GameConstants::DIFFICULTY_UNLOCK_LEVELS[GameConstants::CHALLENGE_DIFFICULTY];
    if (Unlocks(call.context, call.playerId).PlayerLevel() < required) {
        throw ScriptError("The challenge unlocks at level " + std::to_string(required));
    }
}

json GetActiveChallenge(FunctionCall& call) {
    return WeeklyChallenge::Describe(call.context.seed, call.context.nowMs);
}

json CheckCanPlayChallenge(FunctionCall& call) {
    RequireChallengeLevel(call);
    // The checks run in the order level, challenge, token, and the first to fail gives the
    // message. The token is only counted here, not spent.
    if (WeeklyChallenge::Active(call.context.seed, call.context.nowMs) == nullptr) {
        throw ScriptError("No active challenge");
    }
    std::int64_t tokens = Wallet(call.context, call.playerId).Balance(GameConstants::CHALLENGE_TOKEN_CODE);
    if (tokens < 1)
        throw ScriptError("Not enough challenge tokens");
    return {{"Success", true}, {"CT", tokens}};
}

json PurchaseChallengeToken(FunctionCall& call) {
    RequireChallengeLevel(call);
    Wallet wallet(call.context, call.playerId);
    // Payment precedes the token, so a charge that throws adds none.
    std::int64_t gold =
        wallet.Charge(GameConstants::CURRENCY_CODE, GameConstants::COST_OF_CHALLENGE_TOKEN, "Not enough GP");
    std::int64_t tokens = wallet.Add(GameConstants::CHALLENGE_TOKEN_CODE, 1);
    return {{"Success", true}, {"CT", tokens}, {"GP", gold}};
}

}  // namespace

void ChallengeFunctions::Register(CloudScript& script) {
    script.Add("GetActiveChallenge", GetActiveChallenge);
    script.Add("CheckCanPlayChallenge", CheckCanPlayChallenge);
    script.Add("PurchaseChallengeToken", PurchaseChallengeToken);
}

}  // namespace backend
