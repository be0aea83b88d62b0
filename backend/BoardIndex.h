#pragma once
// Counts of board entries per score bucket (256 points wide), kept beside the statistics so that
// a player's rank is the sum of the buckets above plus a short scan inside one bucket, instead of
// a count over every higher score.

#include <cstdint>
#include <optional>
#include <string>

#include "backend/Database.h"

namespace backend {

struct BoardScore {
    std::int64_t version = 0;
    std::int64_t value = 0;
};

class BoardIndex {
public:
    static constexpr std::int64_t BUCKET_WIDTH = 256;

    // Moves one entry of the board from its old score (none for a new entry) to its new one.
    static void Move(Database& db, const std::string& board, const std::optional<BoardScore>& from,
                     const BoardScore& to);
    // Entries of the board period with a score above the value, and all of them.
    static std::int64_t CountAbove(Database& db, const std::string& board, std::int64_t version,
                                   std::int64_t value);
    static std::int64_t CountAll(Database& db, const std::string& board, std::int64_t version);
    // Drops the counts of a settled period.
    static void Forget(Database& db, const std::string& board, std::int64_t version);
    // Recounts every board from the statistics (used by the migration that adds the table).
    static void Rebuild(Database& db);
};

}  // namespace backend
