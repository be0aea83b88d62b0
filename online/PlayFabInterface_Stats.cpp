// The statistics upload ("UpdateStats") and what its answer changes locally: the statistics the
// server computed, the level-up rewards and the gold pieces awarded.
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "online/CloudScriptResult.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// The exceptions are caught in HandleStatsResult. The returned reference points into the object
// passed in, which must outlive its use.
const json& RequiredArray(const json& object, const char* key) {
    const json* member = JsonFields::Member(object, key);
    if (!member)
        throw std::runtime_error("the answer has no \"" + std::string(key) + "\"");
    if (!member->is_array())
        throw std::runtime_error("\"" + std::string(key) + "\" is not an array");
    return *member;
}

// A number, or a text holding one, that fits 32 bits.
int Int32Of(const json& value, const std::string& what) {
    // Throws where the purchase code would log and go on, so one bad number ends the processing of
    // the whole answer.
    std::optional<int> number =
        value.is_string() ? JsonFields::ParseInt32(value.get<std::string>()) : JsonFields::Int32(value);
    if (!number)
        throw std::runtime_error(what + " is not a 32-bit integer: " + value.dump());
    return *number;
}

// Values replace the local counters, so applying the same answer twice gives the same result. They
// are written as they are read: if a later entry throws, the earlier ones stay applied.
void ApplyServerStatistics(const json& statistics) {
    Models::PlayerStats& stats = GlobalGameVariables::Instance().PlayerStats;
    for (const json& entry : statistics) {
        if (!entry.is_object())
            throw std::runtime_error("an entry of \"Stats\" is not an object");
        for (const auto& [name, value] : entry.items()) {
            // A name that matches no integer field is passed over, and its value is not checked.
            if (int* counter = Models::PlayerStats::StaticType().Find(&stats, name).As<int>())
                *counter = Int32Of(value, "statistic " + name);
        }
    }
}

// Members named like the record's fields fill them; other members are ignored.
PlayFabInterface::RewardsResponse ReadReward(const json& entry) {
    if (!entry.is_object())
        throw std::runtime_error("an entry of \"Rewards\" is not an object");
    PlayFabInterface::RewardsResponse reward;
    // The loop runs over the record's fields, not over the members of the answer, so a field the
    // answer leaves out keeps its default. Integer fields also take a number written as text; text
    // fields accept nothing but text.
    Models::RewardsResponse::StaticType().ForEachField(&reward, [&](const engine::FieldRef& field) {
        const json* member = JsonFields::Member(entry, field.Name().c_str());
        if (!member)
            return;
        if (int* number = field.As<int>()) {
            *number = Int32Of(*member, "reward " + field.Name());
        } else if (std::string* text = field.As<std::string>()) {
            if (!member->is_string())
                throw std::runtime_error("reward " + field.Name() + " is not a text: " + member->dump());
            *text = member->get<std::string>();
        }
    });
    return reward;
}

// Match ids whose award has been added to the balance since the client was set. The backend repeats
// its stored answer to a repeated id; the award of that answer is already in the balance.
std::set<std::string>& CreditedMatches() {
    // Created on first use and kept until the program ends, so it outlasts single requests.
    // ForgetCreditedMatches empties it.
    static std::set<std::string> credited;
    return credited;
}

}  // namespace

// Each call gets a fresh id and so counts as a match of its own. A caller that may repeat an
// upload needs the overload that takes the match id, or the repeat is not recognised.
void PlayFabInterface::UpdateStats(const StatValues& StatValues, Callback callback) {
    UpdateStats(StatValues, engine::NewGuid(), std::move(callback));
}

void PlayFabInterface::UpdateStats(const StatValues& StatValues, const std::string& MatchId,
                                   Callback callback) {
    if (!RequireSession(callback))
        return;
    // Starts as an object because a default json is null: with no values, the script then receives
    // {} and not null.
    json stats = json::object();
    for (const auto& [name, value] : StatValues)
        stats[name] = value;
    json request = GetCloudScriptRequest("UpdateStats", {{"stats", std::move(stats)}, {"matchId", MatchId}});
    // The id sent to the script is also copied into the handler, so the answer is credited under
    // the same id.
    Send(
        "ExecuteCloudScript", std::move(request), std::move(callback),
        [MatchId](const services::BackendResult& result) { HandleStatsResult(result, MatchId); },
        [](const services::BackendResult& result) {
            engine::Log::Error("Error updating stats: " + result.error.errorMessage);
            SafeCallCallbackFromError(result);
        });
}

// A script error is the one case answered as a failure. Rewards reach the caller only if
// ApplyStatsAnswer ran to its end.
void PlayFabInterface::HandleStatsResult(const services::BackendResult& result, const std::string& matchId) {
    engine::Log::Info("Successfully updated stats");
    CloudScriptResult script = CloudScriptResult::From(result.data);
    if (script.Error) {
        engine::Log::Error("Error on cloud script: " + script.Error->Message +
                           " Stack: " + script.Error->StackTrace);
        SafeCallCallbackFromResult(result, Response(false));
        return;
    }
    std::vector<RewardsResponse> rewards;
    try {
        if (script.FunctionResult.is_null()) {
            engine::Log::Error("Error! Invalid response received. Assume stats were not correctly updated!");
        } else {
            ApplyStatsAnswer(script.FunctionResult, matchId, rewards);
        }
        for (const RewardsResponse& reward : rewards) {
            // GP is already added; other currencies are read again, once.
            if (reward.Type != Constants::CURRENCY_CODE) {
                // Passes no callback, so the outcome of this refresh is not reported to the
                // caller, who is answered separately below.
                GetCurrencyForPlayer(nullptr);
                break;
            }
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Error updating stats locally: ") + failure.what());
        // The script ran without an error, so the upload counts as done although the answer could
        // not be fully applied here. The caller gets a success without rewards.
        SafeCallCallbackFromResult(result, Response(true));
        return;
    }
    SafeCallCallbackFromResult(result, Response(true, Response::Error(), std::move(rewards)));
}

// Afterwards an id seen before counts as new, and its award would be added to the balance again.
void PlayFabInterface::ForgetCreditedMatches() {
    CreditedMatches().clear();
}

// The order matters: statistics first, then everything that can throw, then the balance, and the
// rewards last. A failure on the way leaves the balance, the credited ids and the caller's rewards
// untouched.
void PlayFabInterface::ApplyStatsAnswer(const json& functionResult, const std::string& matchId,
                                        std::vector<RewardsResponse>& rewards) {
    if (!functionResult.is_object())
        throw std::runtime_error("the function result is not an object");
    ApplyServerStatistics(RequiredArray(functionResult, "Stats"));
    // Collected in a local list, so a bad entry halfway does not leave the caller with part of the
    // rewards.
    std::vector<RewardsResponse> read;
    for (const json& entry : RequiredArray(functionResult, "Rewards"))
        read.push_back(ReadReward(entry));
    const json* awarded = JsonFields::Member(functionResult, "CurrencyAwarded");
    if (!awarded)
        throw std::runtime_error("the answer has no \"CurrencyAwarded\"");
    // Read before the check for a repeated match, so a missing or invalid award is an error for a
    // repeat too.
    int award = Int32Of(*awarded, "CurrencyAwarded");
    if (CreditedMatches().count(matchId)) {
        engine::Log::Info("The award of match " + matchId + " is already in the balance");
    } else {
        int& currency = GlobalGameVariables::Instance().Currency;
        // Added in 64 bits because overflow of a signed int is undefined. With a balance of
        // 2147483600 and an award of 100, the total 2147483700 exceeds 2147483647, so it throws
        // and the balance stays.
        std::int64_t total = std::int64_t(currency) + award;
        if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
            throw std::runtime_error("the balance with CurrencyAwarded does not fit 32 bits");
        currency = static_cast<int>(total);
        // Marked only after the balance has changed. Had the sum been refused above, the id would
        // stay unmarked and a later answer could still be credited.
        CreditedMatches().insert(matchId);
    }
    // Handed over for a repeated match as well; only the balance is guarded against a second
    // credit.
    rewards = std::move(read);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
