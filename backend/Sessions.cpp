/*
 * Issues tickets, resolves them to players and deletes old ones. Create and Resolve must hash the
 * same text form of the ticket, or no session would be found. A session counts while expires_ms is
 * later than now, and PurgeExpired deletes exactly the others.
 */
#include "backend/Sessions.h"

#include "backend/Crypto.h"
#include "backend/TextRules.h"

namespace backend {
namespace {

constexpr std::size_t TICKET_BYTES = 16;

}  // namespace

std::string Sessions::Create(Database& db, const std::string& playerId, std::int64_t nowMs,
                             int lifetimeSeconds) {
    std::string ticket = Crypto::RandomHex(TICKET_BYTES);
    // The cast widens before multiplying: 30 days are 2,592,000,000 ms, too much for a 32-bit int.
    db.Run("INSERT INTO sessions (ticket_hash, player_id, expires_ms) VALUES (?, ?, ?)",
           Crypto::Sha256(ticket), playerId, nowMs + static_cast<std::int64_t>(lifetimeSeconds) * 1000);
    return ticket;
}

std::optional<std::string> Sessions::Resolve(Database& db, std::string_view ticket, std::int64_t nowMs) {
    // Malformed tickets end here, before any hashing or query.
    if (ticket.size() != TICKET_BYTES * 2 || !TextRules::IsValidIdentifier(ticket, TICKET_BYTES * 2)) {
        return std::nullopt;
    }
    return db.QueryText("SELECT player_id FROM sessions WHERE ticket_hash = ? AND expires_ms > ?",
                        Crypto::Sha256(ticket), nowMs);
}

void Sessions::PurgeExpired(Database& db, std::int64_t nowMs) {
    db.Run("DELETE FROM sessions WHERE expires_ms <= ?", nowMs);
}

}  // namespace backend
