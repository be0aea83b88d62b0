/*
 * Keeps a player's currency balances and brings them up to date when they are first read. Balance,
 * and through it Add and Charge, runs RefreshDaily, which refills the video tokens on a new UTC
 * day and credits recharged challenge tokens. Stored and Store touch the table directly, so code
 * that uses them alone skips that step. Time comes from the request, so one request sees a single
 * moment.
 */
#include "backend/Wallet.h"

#include <algorithm>

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/UtcTime.h"

namespace backend {

void Wallet::Open() {
    for (const auto& [code, balance] : m_Context.seed.economy.startingBalances)
        Store(code, balance);
    m_Context.db.Run("INSERT OR IGNORE INTO daily_state (player_id) VALUES (?)", m_PlayerId);
}

std::int64_t Wallet::Stored(std::string_view code) {
    return m_Context.db
        .QueryInt("SELECT balance FROM currencies WHERE player_id = ? AND code = ?", m_PlayerId, code)
        .value_or(0);
}

// Sets the recharge anchor only when the row is created. Later writes keep it, so spending or
// gaining tokens does not restart a running recharge period.
void Wallet::Store(std::string_view code, std::int64_t balance) {
    m_Context.db.Run(
        "INSERT INTO currencies (player_id, code, balance, recharge_anchor_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (player_id, code) DO UPDATE SET balance = excluded.balance",
        m_PlayerId, code, balance, m_Context.nowMs);
}

void Wallet::RefreshDaily() {
    if (m_Refreshed)
        return;
    // Limits the refresh to one run per Wallet object; another Wallet on the same day finds
    // allowance_day already set and does not refill again.
    m_Refreshed = true;
    std::int64_t today = UtcTime::DayIndex(m_Context.nowMs);
    // Makes sure the row exists, since the UPDATE below would otherwise change nothing and the
    // refill would repeat.
    m_Context.db.Run("INSERT OR IGNORE INTO daily_state (player_id) VALUES (?)", m_PlayerId);
    std::int64_t allowanceDay =
        m_Context.db.QueryInt("SELECT allowance_day FROM daily_state WHERE player_id = ?", m_PlayerId)
            .value_or(-1);
    if (allowanceDay != today) {
        std::int64_t freeVideos =
            m_Context.db.QueryInt("SELECT free_video_daily FROM players WHERE player_id = ?", m_PlayerId)
                .value_or(0);
        // The balances are set, not added to, so unused video tokens do not carry over to the next
        // day.
        Store(GameConstants::VIDEO_TOKEN, m_Context.seed.economy.dailyVideoTokens);
        Store(GameConstants::FREE_VIDEO_TOKEN, freeVideos);
        m_Context.db.Run("UPDATE daily_state SET allowance_day = ? WHERE player_id = ?", today, m_PlayerId);
    }
    RechargeChallengeTokens();
}

void Wallet::RechargeChallengeTokens() {
    const Economy& economy = m_Context.seed.economy;
    std::int64_t period = economy.challengeTokenRechargeSeconds * UtcTime::MS_PER_SECOND;
    Statement& read = m_Context.db.Prepare(
        "SELECT balance, recharge_anchor_ms FROM currencies WHERE player_id = ? AND code = ?");
    if (!read.BindAll(m_PlayerId, GameConstants::CHALLENGE_TOKEN_CODE).Step()) {
        // A player without a row starts at 0, with the recharge period beginning now.
        Store(GameConstants::CHALLENGE_TOKEN_CODE, 0);
        return;
    }
    std::int64_t balance = read.Int(0);
    std::int64_t anchor = read.Int(1);
    read.Reset();
    // A balance above the maximum, for example after a grant, is left as it is, not cut down.
    if (balance >= economy.challengeTokenRechargeMax) {
        anchor = m_Context.nowMs;  // a full balance does not bank recharge time
    } else {
        // Credits whole periods only. With a period of 600 s, a maximum of 5, a balance of 2 and
        // an anchor 1500 s old, 2 tokens are added and the anchor moves 1200 s, so the remaining
        // 300 s still count. An anchor in the future credits nothing.
        std::int64_t periods = std::max<std::int64_t>(0, (m_Context.nowMs - anchor) / period);
        balance = std::min(economy.challengeTokenRechargeMax, balance + periods);
        anchor = balance >= economy.challengeTokenRechargeMax ? m_Context.nowMs : anchor + periods * period;
    }
    m_Context.db.Run(
        "UPDATE currencies SET balance = ?, recharge_anchor_ms = ? WHERE player_id = ? AND code = ?", balance,
        anchor, m_PlayerId, GameConstants::CHALLENGE_TOKEN_CODE);
}

std::int64_t Wallet::Balance(std::string_view code) {
    RefreshDaily();
    return Stored(code);
}

std::int64_t Wallet::Add(std::string_view code, std::int64_t amount) {
    // A negative amount takes at most what is there: 30 with -50 gives 0. Use Charge where too
    // small a balance must be refused.
    std::int64_t balance = std::max<std::int64_t>(0, Balance(code) + amount);
    Store(code, balance);
    return balance;
}

std::int64_t Wallet::Charge(std::string_view code, std::int64_t amount, const std::string& refusal) {
    std::int64_t balance = Balance(code);
    // Refuses before writing anything; a balance equal to the amount is enough and leaves 0.
    if (balance < amount)
        throw ScriptError(refusal);
    Store(code, balance - amount);
    return balance - amount;
}

nlohmann::json Wallet::Balances() {
    return {{"GP", Balance(GameConstants::CURRENCY_CODE)},
            {"CT", Balance(GameConstants::CHALLENGE_TOKEN_CODE)},
            {"VT", Balance(GameConstants::VIDEO_TOKEN)}};
}

nlohmann::json Wallet::VideoBalances() {
    nlohmann::json balances = Balances();
    balances["FV"] = Balance(GameConstants::FREE_VIDEO_TOKEN);
    return balances;
}

nlohmann::json Wallet::RechargeTimes() {
    // Must come first, because it moves the anchor past the periods already credited.
    RefreshDaily();
    const Economy& economy = m_Context.seed.economy;
    std::int64_t period = economy.challengeTokenRechargeSeconds * UtcTime::MS_PER_SECOND;
    std::int64_t anchor =
        m_Context.db
            .QueryInt("SELECT recharge_anchor_ms FROM currencies WHERE player_id = ? AND code = ?",
                      m_PlayerId, GameConstants::CHALLENGE_TOKEN_CODE)
            .value_or(m_Context.nowMs);
    // The next token is due one period after the anchor, and never before now: with a 600 s period
    // and an anchor 250 s old, 350 s remain. If the balance was full at the refresh, the anchor is
    // now and a whole period is reported.
    std::int64_t next = std::max(anchor, m_Context.nowMs - period) + period;
    nlohmann::json recharge = {{"RechargeTime", UtcTime::FormatIso8601(next)},
                               {"SecondsToRecharge", (next - m_Context.nowMs) / UtcTime::MS_PER_SECOND},
                               {"RechargeMax", economy.challengeTokenRechargeMax}};
    return {{std::string(GameConstants::CHALLENGE_TOKEN_CODE), recharge}};
}

}  // namespace backend
