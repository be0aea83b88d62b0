#pragma once
// The outcome of a bot run, printed as one line "summary: {json}" and optionally written to a file.
// Every field but wall_seconds depends only on the settings and the seed.

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace dunmarch_app {

struct MatchSummary {
    // "defeat", "victory" or "stopped" (time or frame limit, or the match could not go on).
    std::string result = "stopped";
    std::string level;
    std::string difficulty;
    std::string mode;
    std::uint64_t seed = 0;
    // Highest round reached.
    int rounds = 0;
    // Bosses that entered the arena.
    int bosses = 0;
    int kills = 0;
    int score = 0;
    int damageDone = 0;
    int damageTaken = 0;
    // Trigger pulls the gun fired.
    std::int64_t shots = 0;
    // Most enemies alive at once.
    int maxAlive = 0;
    std::int64_t frames = 0;
    // Game seconds stepped, and the real seconds that took.
    double simSeconds = 0;
    double wallSeconds = 0;
};

// Fields in the order above, named in snake case; seconds rounded to milliseconds.
nlohmann::ordered_json SummaryJson(const MatchSummary& summary);
std::string SummaryLine(const MatchSummary& summary);
// Replaces the file with the JSON and a newline; false, logged, when it cannot be written.
bool WriteSummaryFile(const MatchSummary& summary, const std::filesystem::path& file);

}  // namespace dunmarch_app
