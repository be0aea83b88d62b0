/*
 * Opens a match for StartGame and passes UpdateStats on to MatchUpload. A start checks difficulty
 * and level, takes the power-ups, charges the token, closes open matches and inserts the new row,
 * in that order. Boosts are cleared before later steps can throw, so a refused start keeps them
 * only if the caller rolls its transaction back.
 */
#include "backend/MatchFunctions.h"

#include <set>

#include "backend/Crypto.h"
#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Loadouts.h"
#include "backend/MatchUpload.h"
#include "backend/Unlocks.h"
#include "backend/UserDataStore.h"
#include "backend/Wallet.h"
#include "backend/WeeklyChallenge.h"

namespace backend {
namespace {

using nlohmann::json;

// The power-up records of the start, with "IsBoosted" taken from the server's own flags; a
// boost is spent by the match that uses it.
json StartPowerups(FunctionCall& call, const Arguments& args, std::size_t allowed) {
    json records = json::array();
    if (!args.Has("powerups"))
        return records;
    const json& list = args.Array("powerups", GameConstants::POWERUPS.size());
    // The Array call limits the list to the number of existing power-ups; this check applies the
    // smaller limit of the chosen mode.
    if (list.size() > allowed)
        throw ScriptError("At most " + std::to_string(allowed) + " powerups may be used");
    Unlocks unlocks(call.context, call.playerId);
    UserDataStore data(call.context, call.playerId);
    std::set<std::string> seen;
    for (const json& entry : list) {
        Arguments powerup(entry, Arguments::Refusal::Script);
        std::string name = powerup.Text("Name", 32);
        if (!GameConstants::IsPowerup(name))
            throw ScriptError("Unknown powerup: " + name);
        if (!seen.insert(name).second)
            throw ScriptError("Powerup listed twice: " + name);
        if (!unlocks.IsUnlocked(name))
            throw ScriptError("Powerup is locked: " + name);
        // The old flag is read before it is cleared, since the record needs it. An "IsBoosted"
        // sent by the client is not consulted.
        bool boosted = data.GetBool(name + "_Boosted");
        if (boosted)
            data.SetBool(name + "_Boosted", false);
        records.push_back({{"IsBoosted", boosted}, {"Name", name}});
    }
    return records;
}

// The difficulty indexes two arrays without a check of its own, so the caller must have limited it
// to 0..CHALLENGE_DIFFICULTY, as StartGame does.
void CheckDifficultyAndLevel(FunctionCall& call, int difficulty, const std::string& level) {
    Unlocks unlocks(call.context, call.playerId);
    if (unlocks.PlayerLevel() <
        GameConstants::DIFFICULTY_UNLOCK_LEVELS[static_cast<std::size_t>(difficulty)]) {
        throw ScriptError("Difficulty is locked: " +
                          std::string(GameConstants::DIFFICULTY_NAMES[static_cast<std::size_t>(difficulty)]));
    }
    const LevelInfo* info = call.context.seed.FindLevel(level);
    if (info == nullptr)
        throw ScriptError("Unknown level: " + level);
    // A challenge match skips the level's own lock: the level only has to be the one of the active
    // challenge.
    if (difficulty == GameConstants::CHALLENGE_DIFFICULTY) {
        const json* challenge = WeeklyChallenge::Active(call.context.seed, call.context.nowMs);
        if (challenge == nullptr)
            throw ScriptError("No active challenge");
        if (challenge->value("Level", "") != level)
            throw ScriptError("The challenge is not played on " + level);
    } else if (!unlocks.IsLevelUnlocked(*info)) {
        throw ScriptError("Level is locked: " + level);
    }
}

json StartGame(FunctionCall& call) {
    const Arguments& args = call.args;
    int difficulty = static_cast<int>(args.Int("difficulty", 0, GameConstants::CHALLENGE_DIFFICULTY));
    bool timeTrial = args.Flag("isTimeTrial");
    std::string level = args.Text("level", 64);
    CheckDifficultyAndLevel(call, difficulty, level);
    bool challenge = difficulty == GameConstants::CHALLENGE_DIFFICULTY;
    // Time trials and challenges allow one power-up, other matches two.
    json powerups = StartPowerups(call, args, timeTrial || challenge ? 1 : 2);
    if (challenge) {
        Wallet(call.context, call.playerId)
            .Charge(GameConstants::CHALLENGE_TOKEN_CODE, 1, "Not enough challenge tokens");
    }
    Database& db = call.context.db;
    // A new start abandons any match still open.
    db.Run("UPDATE matches SET closed = 1 WHERE player_id = ? AND closed = 0", call.playerId);
    std::string matchId = Crypto::RandomHex(16);
    // The loadout is stored as text at the start, so changing guns during the match does not alter
    // what the boards show. A challenge is stored with time_trial false, as its board has no such
    // mode.
    db.Run(
        "INSERT INTO matches (player_id, match_id, difficulty, time_trial, level, loadout, started_ms) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        call.playerId, matchId, difficulty, timeTrial && !challenge, level,
        Loadouts::Current(call.context, call.playerId, powerups).dump(), call.context.nowMs);
    return {{"Success", true}, {"MatchId", matchId}};
}

json UpdateStats(FunctionCall& call) {
    return MatchUpload(call.context, call.playerId).Upload(call.args);
}

}  // namespace

void MatchFunctions::Register(CloudScript& script) {
    script.Add("StartGame", StartGame);
    script.Add("UpdateStats", UpdateStats);
}

}  // namespace backend
