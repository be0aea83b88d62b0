/*
 * Serves the login reward and the assignment functions of a player's day. The login reward is
 * worked out here from daily_state, whereas assignments are left to AssignmentBook and payments go
 * through Wallet or ExperienceAwards. Each function relies on the call's surrounding transaction:
 * a ScriptError thrown midway also undoes the steps before it.
 */
#include "backend/DailyFunctions.h"

#include <algorithm>

#include "backend/AdLedger.h"
#include "backend/AssignmentBook.h"
#include "backend/Errors.h"
#include "backend/ExperienceAwards.h"
#include "backend/GameConstants.h"
#include "backend/UtcTime.h"
#include "backend/Wallet.h"

namespace backend {
namespace {

using nlohmann::json;

json DailyRewardCheck(FunctionCall& call) {
    Database& db = call.context.db;
    std::int64_t today = UtcTime::DayIndex(call.context.nowMs);
    // Makes sure there is a row for the SELECT to read and for the UPDATE to change on a player's
    // first check.
    db.Run("INSERT OR IGNORE INTO daily_state (player_id) VALUES (?)", call.playerId);
    Statement& read = db.Prepare("SELECT reward_day, streak FROM daily_state WHERE player_id = ?");
    read.BindAll(call.playerId).Step();
    std::int64_t rewardDay = read.Int(0);
    std::int64_t streak = read.Int(1);
    read.Reset();
    Wallet wallet(call.context, call.playerId);
    bool rewarded = rewardDay != today;
    std::int64_t reward = 0;
    if (rewarded) {
        // A reward taken yesterday extends the streak, say from 4 to 5; any other earlier day
        // restarts it at 1.
        streak = rewardDay == today - 1 ? streak + 1 : 1;
        const std::vector<std::int64_t>& table = call.context.seed.economy.dailyLoginRewards;
        // Streaks count from 1 and the table from 0. With 7 entries, streak 3 reads index 2 and
        // streak 9 is held at index 6; an empty table leaves the reward at 0.
        if (!table.empty())
            reward = table[static_cast<std::size_t>(std::min<std::int64_t>(streak, table.size()) - 1)];
        wallet.Add(GameConstants::CURRENCY_CODE, reward);
        // Storing today as the reward day is what makes later checks of the same day pay nothing.
        db.Run("UPDATE daily_state SET reward_day = ?, streak = ? WHERE player_id = ?", today, streak,
               call.playerId);
    }
    return {{"IsRewardedLogin", rewarded},
            {"Reward", reward},
            {"Streak", streak},
            {"HasLoggedInToday", !rewarded},
            {"FreeVideoAllowance", wallet.Balance(GameConstants::FREE_VIDEO_TOKEN)}};
}

json GetDailyAssignments(FunctionCall& call) {
    return AssignmentBook(call.context, call.playerId).Today();
}

json RefreshAssignments(FunctionCall& call) {
    AssignmentBook book(call.context, call.playerId);
    book.Today();  // refuses before charging when no assignments are configured
    // The charge comes before the re-draw, so a player who can't pay keeps the current set.
    std::int64_t balance =
        Wallet(call.context, call.playerId)
            .Charge(GameConstants::CURRENCY_CODE, GameConstants::REFRESH_ASSIGNMENTS_COST, "Not enough GP");
    json answer = book.Redraw();
    answer["Currency"] = balance;
    return answer;
}

json CollectAssignmentReward(FunctionCall& call) {
    std::string dataName = call.args.Text("dataName", 64);
    bool watchedAd = call.args.Bool("watchedAd");
    // The video credit is taken before the assignment is checked. If Collect then refuses, the
    // rollback restores the credit.
    if (watchedAd && !AdLedger(call.context, call.playerId).TakeDoubleCredit()) {
        throw ScriptError("No finished video for a doubled reward");
    }
    const AssignmentTemplate& entry =
        AssignmentBook(call.context, call.playerId).Collect(dataName, watchedAd);
    // A reward of 50 pays 100 when a video was watched.
    std::int64_t amount = entry.rewardAmount * (watchedAd ? 2 : 1);
    json levelUps = json::array();
    Wallet wallet(call.context, call.playerId);
    // "EXP" is granted as experience and may fill the level-up list; "CT" pays challenge tokens,
    // and every other type pays GP.
    if (entry.rewardType == "EXP") {
        ExperienceAwards(call.context, call.playerId).GrantPlayerExperience(amount, levelUps);
    } else {
        wallet.Add(
            entry.rewardType == "CT" ? GameConstants::CHALLENGE_TOKEN_CODE : GameConstants::CURRENCY_CODE,
            amount);
    }
    // The balance is read after payment, so a GP reward is already included.
    return {{"NewCurrency", wallet.Balance(GameConstants::CURRENCY_CODE)},
            {"Success", true},
            {"DataName", dataName},
            {"LevelUpRewards", levelUps}};
}

}  // namespace

void DailyFunctions::Register(CloudScript& script) {
    script.Add("DailyRewardCheck", DailyRewardCheck);
    script.Add("GetDailyAssignments", GetDailyAssignments);
    script.Add("RefreshAssignments", RefreshAssignments);
    script.Add("CollectAssignmentReward", CollectAssignmentReward);
}

}  // namespace backend
