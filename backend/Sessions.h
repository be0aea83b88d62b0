#pragma once
// Session tickets: 128 random bits as 32 hex digits, answered by every login and sent back in the
// X-Authorization header. Only a SHA-256 digest of each ticket is stored, so the database alone
// cannot be used to act as a player.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Database.h"

namespace backend {

class Sessions {
public:
    static std::string Create(Database& db, const std::string& playerId, std::int64_t nowMs,
                              int lifetimeSeconds);
    // The player of a ticket that is known and not expired.
    static std::optional<std::string> Resolve(Database& db, std::string_view ticket, std::int64_t nowMs);
    static void PurgeExpired(Database& db, std::int64_t nowMs);
};

}  // namespace backend
