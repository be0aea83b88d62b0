// Leaderboards, the loadout a leader played with, and the leaderboard reward the server holds
// pending until the client announces and clears it.
#include <string>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "online/CloudScriptResult.h"
#include "online/JsonBool.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

using nlohmann::json;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

constexpr const char* NO_LOADOUT = "Could not retrieve loadout for user";
constexpr const char* REWARD_KEY = "LeaderboardRewardAmount";

// The whole answer becomes the payload, so callers pick the entries out of it themselves.
void AnswerLeaderboard(const services::BackendResult& result) {
    PlayFabInterface::SafeCallCallbackFromResult(
        result, PlayFabInterface::Response(true, PlayFabInterface::Response::Error(), result.data));
}

void LeaderboardError(const services::BackendResult& result) {
    engine::Log::Info("Error retrieving Leaderboard: " + result.error.errorMessage);
    PlayFabInterface::SafeCallCallbackFromError(result);
}

}  // namespace

// These names are the arguments sent to the server script, so renaming one changes the request
// without a compile error.
json PlayFabInterface::LoadoutRequest::ToJson() const {
    return {{"playerId", playerId},
            {"difficulty", difficulty},
            {"isWeekly", isWeekly},
            {"isTimeTrial", isTimeTrial}};
}

// Offers two views of one statistic: from the top, or around the player. Both share the size limit
// and the profile constraints, and differ in the operation and in one extra field.
void PlayFabInterface::GetLeaderboard(const std::string& Leaderboard, bool FocusPlayer, Callback callback) {
    if (!RequireSession(callback))
        return;
    json request = {{"StatisticName", Leaderboard},
                    {"MaxResultsCount", Constants::LEADERBOARD_RESULTS},
                    {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowStatistics", true}}}};
    std::string operation = "GetLeaderboard";
    if (FocusPlayer) {
        operation = "GetLeaderboardAroundPlayer";
        // The view around a player has to say whom it centres on, while the plain one says where
        // it starts; 0 is the top place.
        request["PlayFabId"] = Utility::Utils::GetPlayFabPlayerId();
    } else {
        request["StartPosition"] = 0;
    }
    Send(operation, WithSession(std::move(request)), std::move(callback), AnswerLeaderboard,
         LeaderboardError);
}

// Shares both handlers with GetLeaderboard, so callers get the same kind of payload and errors.
// This list has no view around the player and starts at the top.
void PlayFabInterface::GetFriendsLeaderboard(const std::string& Leaderboard, Callback callback) {
    if (!RequireSession(callback))
        return;
    json request = {{"StatisticName", Leaderboard},
                    {"MaxResultsCount", Constants::LEADERBOARD_RESULTS},
                    {"StartPosition", 0},
                    {"IncludeFacebookFriends", true}};
    Send("GetFriendLeaderboard", std::move(request), std::move(callback), AnswerLeaderboard,
         LeaderboardError);
}

void PlayFabInterface::GetLoadout(const std::string& PlayFabId, const std::string& Difficulty, bool IsWeekly,
                                  bool IsTimeTrial, Callback callback) {
    // The fields are filled by position and the last two are both bool: swapping them would
    // compile and ask for the wrong loadout.
    LoadoutRequest argument{PlayFabId, Difficulty, IsWeekly, IsTimeTrial};
    Send("ExecuteCloudScript", GetCloudScriptRequest("GetPlayerLoadout", argument.ToJson()),
         std::move(callback), [](const services::BackendResult& result) {
             CloudScriptResult script = CloudScriptResult::From(result.data);
             std::optional<bool> success =
                 JsonFields::Bool(JsonFields::Member(script.FunctionResult, "success"));
             // A script error, a missing "success" and a false one all end in the same NO_LOADOUT
             // text.
             if (script.Error || !success.value_or(false)) {
                 SafeCallCallbackFromResult(result, Failure(NO_LOADOUT));
                 return;
             }
             SafeCallCallbackFromResult(result, Response(true, Response::Error(), script.FunctionResult));
         });
}

// Only an amount above 0 is announced: "250" is kept in UserData and answered with success, while
// a missing entry, "0" or "abc" ends the handler without calling the callback. Callers must
// therefore not wait for an answer to every check.
void PlayFabInterface::CheckLeaderboardRewardAmount(Callback callback) {
    json request = WithSession({{"Keys", json::array({REWARD_KEY})}});
    Send("GetUserReadOnlyData", std::move(request), std::move(callback),
         [](const services::BackendResult& result) {
             UserDataMap data = ReadUserDataMap(JsonFields::Object(result.data, "Data"));
             auto entry = data.find(REWARD_KEY);
             if (entry == data.end())
                 return;
             std::string reason;
             std::optional<int> amount = JsonFields::ParseInt32(entry->second.Value, &reason);
             if (!amount) {
                 engine::Log::Warning("LeaderboardRewardAmount is not an integer, no reward is announced: " +
                                      reason);
                 return;
             }
             if (*amount <= 0)
                 return;
             // The server's text is kept, not the parsed number. The checks above ensure that it
             // reads as a positive 32-bit integer.
             GlobalGameVariables::Instance().UserData.LeaderboardRewardAmount = entry->second.Value;
             SafeCallCallbackFromResult(result, Response(true));
         });
}

// The callback and the handler are both empty, so the caller does not learn the outcome. Call it
// only once the amount has been announced, as the server's pending entry is what
// CheckLeaderboardRewardAmount reads.
void PlayFabInterface::ClearLeaderboardRewardAmount() {
    Send("ExecuteCloudScript", GetCloudScriptRequest("ClearGameInfo"), Callback(), {});
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
