/*
 * Keeps one ad_state row per player with the pending video, the doubled-collection credits and the
 * time of the last extra life. Start and Finish write and consume the pending video, Grant turns a
 * type into its effect, and TakeDoubleCredit spends what Grant added. The state lives in the
 * database, so separate requests can each use their own AdLedger.
 */
#include "backend/AdLedger.h"

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/UtcTime.h"
#include "backend/Wallet.h"

namespace backend {

AdLedger::AdLedger(RequestContext& context, std::string playerId)
    : m_Context(context), m_PlayerId(std::move(playerId)) {
    // The other methods update the row without creating it, so it has to exist first; for a known
    // player the insert does nothing.
    m_Context.db.Run("INSERT OR IGNORE INTO ad_state (player_id) VALUES (?)", m_PlayerId);
}

// One video can be pending per player: a second start replaces the type and time of the first.
void AdLedger::Start(std::string_view adType) {
    m_Context.db.Run("UPDATE ad_state SET pending_type = ?, pending_started_ms = ? WHERE player_id = ?",
                     adType, m_Context.nowMs, m_PlayerId);
}

std::optional<std::string> AdLedger::Finish() {
    std::optional<std::string> type =
        m_Context.db.QueryText("SELECT pending_type FROM ad_state WHERE player_id = ?", m_PlayerId);
    // Cleared after the read, which makes the pending video usable once.
    m_Context.db.Run("UPDATE ad_state SET pending_type = NULL, pending_started_ms = NULL WHERE player_id = ?",
                     m_PlayerId);
    return type;
}

void AdLedger::Grant(std::string_view adType) {
    if (adType == "CHALLENGE_TOKEN") {
        Wallet wallet(m_Context, m_PlayerId);
        // The charge comes first because it throws when no token is left, and then no challenge
        // token is added.
        wallet.Charge(GameConstants::VIDEO_TOKEN, 1, "No video tokens left today");
        wallet.Add(GameConstants::CHALLENGE_TOKEN_CODE, 1);
    } else if (adType == "ASSIGNMENT_COLLECTION") {
        m_Context.db.Run("UPDATE ad_state SET double_credits = double_credits + 1 WHERE player_id = ?",
                         m_PlayerId);
    } else if (adType == "EXTRA_LIFE") {
        m_Context.db.Run("UPDATE ad_state SET last_extra_life_ms = ? WHERE player_id = ?", m_Context.nowMs,
                         m_PlayerId);
    }
}

bool AdLedger::TakeDoubleCredit() {
    // The condition in the update keeps the count from going below zero: with 1 credit it becomes
    // 0 and the answer is true; the next call changes no row and answers false.
    m_Context.db.Run(
        "UPDATE ad_state SET double_credits = double_credits - 1 WHERE player_id = ? AND double_credits > 0",
        m_PlayerId);
    return m_Context.db.Changes() > 0;
}

bool AdLedger::ShouldOfferExtraLife() {
    std::optional<std::int64_t> last =
        m_Context.db.QueryInt("SELECT last_extra_life_ms FROM ad_state WHERE player_id = ?", m_PlayerId);
    // The setting is in seconds and the stored times in milliseconds: 300 seconds become 300000.
    std::int64_t cooldown = m_Context.seed.economy.extraLifeCooldownSeconds * UtcTime::MS_PER_SECOND;
    // A player without an earlier extra life gets the offer at once, and so does one whose
    // cooldown ends exactly now.
    return !last || m_Context.nowMs - *last >= cooldown;
}

}  // namespace backend
