/*
 * Decides whether a requested name takes effect at once or waits for payment. Request validates
 * the name, treats the current name as a cancellation, checks availability, then either confirms
 * or holds it; ConfirmPaidChange later picks up the held name. The two calls share state only
 * through the player's row.
 */
#include "backend/DisplayNames.h"

#include "backend/Errors.h"
#include "backend/GameConstants.h"
#include "backend/TextRules.h"
#include "backend/Wallet.h"

namespace backend {

std::string DisplayNames::Current() const {
    return m_Context.db.QueryText("SELECT display_name FROM players WHERE player_id = ?", m_PlayerId)
        .value_or("");
}

// Expects a key already made by NameKey. Names that others hold as pending count as taken, while
// the player's own row is skipped, so changing only the letter case is possible.
bool DisplayNames::IsTakenByOther(const std::string& key) const {
    return m_Context.db
        .QueryInt(
            "SELECT 1 FROM players WHERE (display_name_key = ? OR lower(pending_name) = ?) AND player_id <> "
            "?",
            key, key, m_PlayerId)
        .has_value();
}

void DisplayNames::Confirm(std::string_view name) {
    m_Context.db.Run(
        "UPDATE players SET display_name = ?, display_name_key = ?, pending_name = NULL WHERE player_id = ?",
        name, TextRules::NameKey(name), m_PlayerId);
}

std::string DisplayNames::Request(std::string_view name) {
    if (!TextRules::IsValidDisplayName(name)) {
        throw ApiError::InvalidParams("Display names must be 3 to 25 characters without control characters");
    }
    std::string current = Current();
    // Compares exact spelling, so going from "Bob" to "bob" continues as a rename.
    if (name == current) {
        m_Context.db.Run("UPDATE players SET pending_name = NULL WHERE player_id = ?", m_PlayerId);
        return current;
    }
    if (IsTakenByOther(TextRules::NameKey(name))) {
        throw ApiError(400, "NameNotAvailable", 1058, "Name not available");
    }
    std::int64_t freeRenames =
        m_Context.db.QueryInt("SELECT free_renames FROM players WHERE player_id = ?", m_PlayerId).value_or(0);
    // With free_renames at 2, the first name leaves it at 2, the next rename makes it 1, and at 0
    // a rename is held.
    if (current.empty() || freeRenames > 0) {
        if (!current.empty()) {
            m_Context.db.Run("UPDATE players SET free_renames = free_renames - 1 WHERE player_id = ?",
                             m_PlayerId);
        }
        Confirm(name);
    } else {
        m_Context.db.Run("UPDATE players SET pending_name = ? WHERE player_id = ?", name, m_PlayerId);
    }
    return std::string(name);
}

std::string DisplayNames::ConfirmPaidChange() {
    std::optional<std::string> pending =
        m_Context.db.QueryText("SELECT pending_name FROM players WHERE player_id = ?", m_PlayerId);
    if (!pending)
        throw ScriptError("No name change to pay for");
    if (IsTakenByOther(TextRules::NameKey(*pending)))
        throw ScriptError("Name not available");
    // Charging comes before Confirm, so a refused charge throws while the old name is still in
    // place.
    Wallet(m_Context, m_PlayerId)
        .Charge(GameConstants::CURRENCY_CODE, GameConstants::COST_OF_NAME_CHANGE, "Not enough GP");
    Confirm(*pending);
    return *pending;
}

}  // namespace backend
