/*
 * Reads and writes the players table for one request, using the database, clock and seed data of
 * its RequestContext. Create makes the row and opens the wallet; AttachEmailLogin later adds an
 * address and password hash to that row and may pay a one-time reward through the wallet. The
 * hashing functions are static and touch no database, so callers can run them outside a
 * transaction. Several methods issue more than one statement and count on the caller's transaction
 * to keep them together.
 */
#include "backend/Accounts.h"

#include "backend/Crypto.h"
#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/Wallet.h"

namespace backend {

bool Accounts::Exists(std::string_view playerId) const {
    return m_Context.db.QueryInt("SELECT 1 FROM players WHERE player_id = ?", playerId).has_value();
}

std::optional<std::string> Accounts::FindByCustomId(std::string_view customId) const {
    return m_Context.db.QueryText("SELECT player_id FROM players WHERE custom_id = ?", customId);
}

std::string Accounts::NewPlayerId() const {
    // 64 random bits as 16 upper-case hex digits; retried on the (unlikely) collision.
    while (true) {
        std::string id = Crypto::ToHex(Crypto::RandomBytes(8), true);
        if (!Exists(id))
            return id;
    }
}

std::string Accounts::Create(std::string_view customId) {
    std::string playerId = NewPlayerId();
    Statement& insert = m_Context.db.Prepare(
        "INSERT INTO players (player_id, custom_id, free_renames, created_ms, last_login_ms) VALUES (?, ?, "
        "?, ?, ?)");
    insert.Bind(1, playerId);
    // An empty custom id is stored as NULL. In SQL NULL equals nothing, so FindByCustomId cannot
    // find such an account, not even when asked for an empty id.
    if (customId.empty()) {
        insert.Bind(2, std::nullopt);
    } else {
        insert.Bind(2, customId);
    }
    // Creation and last login get the same time, so the first login of a new account reports its
    // creation time.
    insert.Bind(3, m_Context.seed.economy.freeRenames)
        .Bind(4, m_Context.nowMs)
        .Bind(5, m_Context.nowMs)
        .Run();
    // Opened after the insert, so that the player row exists before the wallet works on it.
    Wallet(m_Context, playerId).Open();
    return playerId;
}

std::optional<EmailLogin> Accounts::FindEmailLogin(std::string_view email) const {
    Statement& statement = m_Context.db.Prepare(
        "SELECT player_id, password_salt, password_hash, password_iterations FROM players WHERE email = ?");
    // A row whose salt is NULL has no usable password and is treated like an unknown address.
    if (!statement.BindAll(email).Step() || statement.IsNull(1))
        return std::nullopt;
    // The columns are read before the reset below, since a statement that has been reset no longer
    // stands on a row.
    EmailLogin login{statement.Text(0),
                     {statement.BlobAt(1), statement.BlobAt(2), static_cast<int>(statement.Int(3))}};
    statement.Reset();
    return login;
}

// The order of the two tests decides the error: an account that has a login gets 1011 even when
// the requested address is its own. Past the first test, a match in the second one must belong to
// another account.
void Accounts::CheckEmailLoginAllowed(const std::string& playerId, std::string_view email) const {
    if (m_Context.db.QueryText("SELECT email FROM players WHERE player_id = ? AND email IS NOT NULL",
                               playerId)) {
        throw ApiError(400, "AccountAlreadyLinked", 1011, "The account already has an e-mail login");
    }
    if (m_Context.db.QueryInt("SELECT 1 FROM players WHERE email = ?", email)) {
        throw ApiError(400, "EmailAddressNotAvailable", 1006, "Email address not available");
    }
}

void Accounts::AttachEmailLogin(const std::string& playerId, std::string_view email,
                                const PasswordHash& password, std::string_view username) {
    // Repeated here although callers may have checked already, because the address can be taken
    // between that check and this write.
    CheckEmailLoginAllowed(playerId, email);
    // COALESCE keeps a contact address that the player set earlier and fills in the login address
    // just when there is none.
    m_Context.db.Run(
        "UPDATE players SET email = ?, password_salt = ?, password_hash = ?, password_iterations = ?, "
        "username = ?, contact_email = COALESCE(contact_email, ?) WHERE player_id = ?",
        email, password.salt, password.hash, password.iterations, username, email, playerId);
    // The flag and the condition on it make the reward a one-time grant. The first run changes one
    // row and pays; with the flag at 1 the update matches no row and pays nothing.
    m_Context.db.Run(
        "UPDATE players SET linked_reward_granted = 1 WHERE player_id = ? AND linked_reward_granted = 0",
        playerId);
    // Changes refers to the latest update, so no other statement may come between the two.
    if (m_Context.db.Changes() > 0) {
        Wallet(m_Context, playerId).Add(GameConstants::CURRENCY_CODE, GameConstants::LINKED_ACCOUNT_REWARD);
    }
}

void Accounts::SetContactEmail(const std::string& playerId, std::string_view email) {
    m_Context.db.Run("UPDATE players SET contact_email = ? WHERE player_id = ?", email, playerId);
}

// Overwrites the previous time; a caller that wants to show it has to read it first.
void Accounts::RecordLogin(const std::string& playerId) {
    m_Context.db.Run("UPDATE players SET last_login_ms = ? WHERE player_id = ?", m_Context.nowMs, playerId);
}

// Draws a fresh salt each time, so equal passwords give different hashes. The iteration count is
// stored beside the hash, which lets Matches check old hashes after the constant has changed.
PasswordHash Accounts::HashNewPassword(std::string_view password) {
    PasswordHash result;
    result.salt = Crypto::RandomBytes(Crypto::SALT_BYTES);
    result.iterations = Crypto::PASSWORD_ITERATIONS;
    result.hash = Crypto::HashPassword(password, result.salt, result.iterations);
    return result;
}

bool Accounts::Matches(const PasswordHash& stored, std::string_view password) {
    // A record without iterations or salt matches no password, and no hash is computed for it.
    if (stored.iterations <= 0 || stored.salt.empty())
        return false;
    // Hashes with the stored salt and count, not the current constant. The comparison takes
    // constant time so that its duration does not tell how much of the hash agreed.
    return Crypto::ConstantTimeEquals(Crypto::HashPassword(password, stored.salt, stored.iterations),
                                      stored.hash);
}

}  // namespace backend
