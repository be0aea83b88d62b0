/*
 * Turns a match summary into one line of JSON for the console and, if asked, a file. Both outputs
 * go through SummaryJson, so they carry the same fields.
 */
#include "MatchSummary.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace dunmarch_app {
namespace {

// Rounds to whole milliseconds but still returns seconds: 1.23456 becomes 1.235.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

nlohmann::ordered_json SummaryJson(const MatchSummary& summary) {
    // ordered_json keeps the order of insertion, so the assignments below fix the order of the
    // keys in the output.
    nlohmann::ordered_json json;
    json["result"] = summary.result;
    json["level"] = summary.level;
    json["difficulty"] = summary.difficulty;
    json["mode"] = summary.mode;
    json["seed"] = summary.seed;
    json["rounds"] = summary.rounds;
    json["bosses"] = summary.bosses;
    json["kills"] = summary.kills;
    json["score"] = summary.score;
    json["damage_done"] = summary.damageDone;
    json["damage_taken"] = summary.damageTaken;
    json["shots"] = summary.shots;
    json["max_alive"] = summary.maxAlive;
    json["frames"] = summary.frames;
    json["sim_seconds"] = Milliseconds(summary.simSeconds);
    json["wall_seconds"] = Milliseconds(summary.wallSeconds);
    return json;
}

std::string SummaryLine(const MatchSummary& summary) {
    return "summary: " + SummaryJson(summary).dump();
}

bool WriteSummaryFile(const MatchSummary& summary, const std::filesystem::path& file) {
    // Written beside the target and renamed over it, so a reader never sees half a summary.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename. A failed open also shows up at the
        // flush, because the stream stays in its failed state.
        std::ofstream out(temporary, std::ios::trunc);
        out << SummaryJson(summary).dump() << '\n';
        if (!out.flush()) {
            engine::Log::Error("Cannot write the summary to " + file.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // The error_code overloads report failure without throwing, so the caller gets false and the
    // temporary file can still be removed.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("Cannot write the summary to " + file.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace dunmarch_app
