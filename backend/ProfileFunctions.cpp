/*
 * Serves four script calls about a player's profile: storing user data, confirming a paid rename,
 * reading a loadout and resetting the reward amount. Register ties each handler to its call name.
 * A handler refuses by throwing ScriptError and otherwise answers with a JSON object, working
 * through stores built on the call's context. GetPlayerLoadout takes the player from the
 * arguments, while the others act on the calling player.
 */
#include "backend/ProfileFunctions.h"

#include <vector>

#include "backend/Accounts.h"
#include "backend/DisplayNames.h"
#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Leaderboards.h"
#include "backend/Loadouts.h"
#include "backend/StatisticsStore.h"
#include "backend/TextRules.h"
#include "backend/UserDataRules.h"
#include "backend/UserDataStore.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

// Both limits count bytes, as they are compared with std::string::size().
constexpr std::size_t MAX_KEY_LENGTH = 64;
constexpr std::size_t MAX_VALUE_LENGTH = 64;

json UpdateUserData(FunctionCall& call) {
    const json& data = call.args.Object("data");
    if (data.size() > ProfileFunctions::MAX_KEYS_PER_UPDATE)
        throw ScriptError("Too many keys in one update");
    UserDataRules rules(call.context, call.playerId);
    // If the third of three keys is refused, the first two have only been collected here and not
    // stored.
    std::vector<std::pair<std::string, std::string>> accepted;
    for (const auto& [key, value] : data.items()) {
        if (key.size() > MAX_KEY_LENGTH)
            throw ScriptError("Key is too long");
        // is_string must be tested first, because get_ref throws a JSON type error on a value that
        // is not text.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > MAX_VALUE_LENGTH) {
            throw ScriptError("The value of " + key + " must be a text of at most 64 characters");
        }
        // The text returned by Check is what gets stored, not the raw argument.
        accepted.emplace_back(key, rules.Check(key, value.get<std::string>()));
    }
    UserDataStore store(call.context, call.playerId);
    for (const auto& [key, value] : accepted)
        store.Set(key, value);
    return {{"Success", true}};
}

// The balance is read after ConfirmPaidChange has returned, so the answer shows what is left after
// the payment.
json ChangeName(FunctionCall& call) {
    std::string name = DisplayNames(call.context, call.playerId).ConfirmPaidChange();
    return {{"Success", true},
            {"DisplayName", name},
            {"Currency", Wallet(call.context, call.playerId).Balance(GameConstants::CURRENCY_CODE)}};
}

json GetPlayerLoadout(FunctionCall& call) {
    std::string playerId = call.args.Text("playerId", 32);
    std::string difficulty = call.args.Text("difficulty", 32);
    bool weekly = call.args.Bool("isWeekly");
    bool timeTrial = call.args.Bool("isTimeTrial");
    std::optional<std::string> board = Leaderboards::BoardFromText(difficulty, weekly, timeTrial);
    if (!board)
        throw ScriptError("Unknown difficulty: " + difficulty);
    // The form of the id is tested before the account lookup, so a malformed id causes no query by
    // Exists; both cases give the same answer.
    if (!TextRules::IsValidIdentifier(playerId, 32) || !Accounts(call.context).Exists(playerId)) {
        throw ScriptError("Unknown player");
    }
    // The version is part of the condition, so a loadout stored under another version of the board
    // counts as absent and the current loadout is answered instead.
    std::optional<std::string> stored = call.context.db.QueryText(
        "SELECT loadout FROM board_loadouts WHERE player_id = ? AND board = ? AND version = ?", playerId,
        *board, StatisticsStore::VersionOf(*board, call.context.nowMs));
    json loadout = stored ? json::parse(*stored) : Loadouts::Current(call.context, playerId, json::array());
    loadout["success"] = true;
    return loadout;
}

json ClearGameInfo(FunctionCall& call) {
    // The key is kept with the text "0" rather than removed.
    UserDataStore(call.context, call.playerId).Set("LeaderboardRewardAmount", "0");
    return {{"Success", true}};
}

}  // namespace

void ProfileFunctions::Register(CloudScript& script) {
    script.Add("UpdateUserData", UpdateUserData);
    script.Add("ChangeName", ChangeName);
    script.Add("GetPlayerLoadout", GetPlayerLoadout);
    script.Add("ClearGameInfo", ClearGameInfo);
}

}  // namespace backend
