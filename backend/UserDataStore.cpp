/*
 * Reads and writes one player's key and value texts in the user_data table. Booleans are stored as
 * text too, and GetBool reads them back through ParseBool. Every query is bound to the player id
 * given at construction, and writes carry the request's time.
 */
#include "backend/UserDataStore.h"

#include <algorithm>
#include <cctype>

namespace backend {

// Returns whether the text was a boolean at all; the result goes to value, which stays untouched
// on failure. Only the text is folded, so the words compared must be lower case.
bool UserDataStore::ParseBool(std::string_view text, bool& value) {
    auto equalsIgnoringCase = [&](std::string_view word) {
        // The sizes must match first, because std::equal would otherwise read past the end of a
        // shorter word.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        value = false;
        return true;
    }
    return false;
}

std::optional<std::string> UserDataStore::Get(std::string_view key) const {
    return m_Context.db.QueryText("SELECT value FROM user_data WHERE player_id = ? AND key = ?", m_PlayerId,
                                  key);
}

std::string UserDataStore::GetOr(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = Get(key);
    // The fallback replaces a missing row only; a stored empty text is returned as it is.
    return value ? *value : std::string(fallback);
}

bool UserDataStore::GetBool(std::string_view key) const {
    bool value = false;
    std::optional<std::string> text = Get(key);
    return text && ParseBool(*text, value) && value;
}

void UserDataStore::Set(std::string_view key, std::string_view value) {
    // A second write to the same key replaces the value and its time, so a player has one row per
    // key.
    m_Context.db.Run(
        "INSERT INTO user_data (player_id, key, value, updated_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_ms = excluded.updated_ms",
        m_PlayerId, key, value, m_Context.nowMs);
}

std::map<std::string, std::pair<std::string, std::int64_t>> UserDataStore::All() const {
    std::map<std::string, std::pair<std::string, std::int64_t>> values;
    Statement& statement =
        m_Context.db.Prepare("SELECT key, value, updated_ms FROM user_data WHERE player_id = ?")
            .BindAll(m_PlayerId);
    while (statement.Step())
        values[statement.Text(0)] = {statement.Text(1), statement.Int(2)};
    return values;
}

}  // namespace backend
