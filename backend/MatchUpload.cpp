/*
 * Turns the counters of a finished match into statistics, experience, board scores and an answer.
 * Upload returns the stored answer for a known match id; otherwise it checks all counters before
 * the first write, closes the match, counts, scores and advances assignments. The answer is built
 * after that, so it shows the new totals, and is stored last. These writes must be committed
 * together, or a repeated upload could count twice.
 */
#include "backend/MatchUpload.h"

#include "backend/AssignmentBook.h"
#include "backend/Errors.h"
#include "backend/ExperienceAwards.h"
#include "backend/GameConstants.h"
#include "backend/Leaderboards.h"
#include "backend/StatisticsStore.h"
#include "backend/TextRules.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::string_view EXPERIENCE_SUFFIX = "Experience";

// The gun whose experience counter this is, or empty.
std::string GunOfExperience(std::string_view name) {
    // "Experience" alone belongs to the player and gives an empty result, while "GlockExperience"
    // gives "Glock" if IsGun accepts it.
    if (!name.ends_with(EXPERIENCE_SUFFIX) || name.size() == EXPERIENCE_SUFFIX.size())
        return {};
    std::string_view gun = name.substr(0, name.size() - EXPERIENCE_SUFFIX.size());
    return GameConstants::IsGun(gun) ? std::string(gun) : std::string();
}

}  // namespace

bool MatchUpload::IsUploadable(std::string_view name) {
    if (name == "EnemiesKilled" || name == "RoundLength")
        return true;
    // Refused before IsPlayerStat is asked. Score raises the daily, weekly and first challenge
    // scores itself from "TotalScore".
    if (name == "Level" || name == "WeeklyScore" || name == "DailyScore" || name == "Challenge1Score" ||
        name == "Challenge2Score") {
        return false;
    }
    return GameConstants::IsPlayerStat(name);
}

// One bad name or value throws and so refuses the whole upload.
std::map<std::string, std::int64_t> MatchUpload::ReadCounters(const Arguments& args) const {
    const json& stats = args.Object("stats");
    if (stats.size() > MAX_COUNTERS)
        throw ScriptError("Too many statistics in one upload");
    std::map<std::string, std::int64_t> counters;
    for (const auto& [name, value] : stats.items()) {
        if (!IsUploadable(name))
            throw ScriptError("Unknown statistic: " + name);
        // Unsigned values are compared as unsigned, because one above the signed 64-bit range
        // could turn negative in a signed read. A float such as 5.0 is refused, as it is not an
        // integer type in the JSON.
        bool inRange = value.is_number_integer() &&
                       (value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= MAX_VALUE
                            : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= MAX_VALUE);
        if (!inRange)
            throw ScriptError("Statistic " + name + " must be an integer from 0 to 1000000000");
        counters[name] = value.get<std::int64_t>();
    }
    return counters;
}

// The comparison sorts as 1 or 0, so the named match comes first and otherwise the latest start.
// With A and B open and B newer, "A" takes A and an unknown id takes B.
std::optional<MatchUpload::OpenMatch> MatchUpload::TakeOpenMatch(const std::string& matchId) {
    Statement& read = m_Context.db.Prepare(
        "SELECT match_id, difficulty, time_trial, loadout FROM matches WHERE player_id = ? AND closed = 0 "
        "ORDER BY (match_id = ?) DESC, started_ms DESC LIMIT 1");
    if (!read.BindAll(m_PlayerId, matchId).Step())
        return std::nullopt;
    OpenMatch match{read.Text(0), static_cast<int>(read.Int(1)), read.Int(2) != 0, read.Text(3)};
    // LIMIT 1 leaves the statement on its row, so it is reset before the same table is updated.
    // The update uses the id found, which may differ from the one sent.
    read.Reset();
    m_Context.db.Run("UPDATE matches SET closed = 1 WHERE player_id = ? AND match_id = ?", m_PlayerId,
                     match.matchId);
    return match;
}

// Returns the currency granted for player experience and collects rewards in the array.
// "HighestLevel" keeps the maximum and other counters add up: 30 and then 20 leave 30 for the
// former, 50 for the latter.
std::int64_t MatchUpload::Count(const std::map<std::string, std::int64_t>& counters, json& rewards) {
    StatisticsStore statistics(m_Context, m_PlayerId);
    ExperienceAwards awards(m_Context, m_PlayerId);
    std::int64_t currency = 0;
    for (const auto& [name, value] : counters) {
        if (name == "Experience") {
            currency += awards.GrantPlayerExperience(value, rewards);
        } else if (std::string gun = GunOfExperience(name); !gun.empty()) {
            awards.GrantGunExperience(gun, value, rewards);
        } else if (name == "HighestLevel") {
            statistics.RaiseTo(name, value);
        } else {
            statistics.Add(name, value);
        }
    }
    return currency;
}

void MatchUpload::Score(const OpenMatch& match, std::int64_t score) {
    StatisticsStore statistics(m_Context, m_PlayerId);
    statistics.RaiseTo("DailyScore", score);
    statistics.RaiseTo("WeeklyScore", score);
    std::vector<std::string> boards = {Leaderboards::BoardName(match.difficulty, false, match.timeTrial)};
    // BoardName ignores the weekly flag for a challenge, so a second entry would name the same
    // board again.
    if (match.difficulty != GameConstants::CHALLENGE_DIFFICULTY) {
        boards.push_back(Leaderboards::BoardName(match.difficulty, true, match.timeTrial));
    }
    for (const std::string& board : boards) {
        // The loadout is replaced only along with a raised score, so it stays the one that earned
        // the entry. The table keeps one row per player and board, and a new period overwrites the
        // old one.
        if (!statistics.RaiseTo(board, score))
            continue;
        m_Context.db.Run(
            "INSERT INTO board_loadouts (player_id, board, version, loadout) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (player_id, board) DO UPDATE SET version = excluded.version, loadout = "
            "excluded.loadout",
            m_PlayerId, board, StatisticsStore::VersionOf(board, m_Context.nowMs), match.loadout);
    }
}

// Lists each name of PlayerStatNames even if nothing is stored for it, with 1 for "Level" and 0
// for the others.
json MatchUpload::StatisticsRecord() {
    std::map<std::string, std::int64_t> all = StatisticsStore(m_Context, m_PlayerId).All();
    json record = json::object();
    for (const std::string& name : GameConstants::PlayerStatNames()) {
        auto found = all.find(name);
        record[name] = found != all.end() ? found->second : (name == "Level" ? 1 : 0);
    }
    return json::array({record});
}

json MatchUpload::Upload(const Arguments& args) {
    std::string matchId = args.Text("matchId", 64);
    if (!TextRules::IsValidIdentifier(matchId, 64))
        throw ScriptError("matchId has invalid characters");
    // Looked up before the counters are read, so a repeated id gets its first answer whatever
    // statistics come with it.
    std::optional<std::string> earlier = m_Context.db.QueryText(
        "SELECT answer FROM uploads WHERE player_id = ? AND match_id = ?", m_PlayerId, matchId);
    if (earlier)
        return json::parse(*earlier);

    std::map<std::string, std::int64_t> counters = ReadCounters(args);
    std::optional<OpenMatch> match = TakeOpenMatch(matchId);
    json rewards = json::array();
    std::int64_t currency = Count(counters, rewards);
    // An upload without "TotalScore" scores 0.
    if (match)
        Score(*match, counters.count("TotalScore") ? counters.at("TotalScore") : 0);
    AssignmentBook(m_Context, m_PlayerId).Advance(counters);

    json answer = {{"Stats", StatisticsRecord()},
                   {"Rewards", rewards},
                   {"CurrencyAwarded", currency},
                   {"MatchId", matchId}};
    // Stored under the id the client sent, even if another open match was taken, so that a repeat
    // finds it.
    m_Context.db.Run("INSERT INTO uploads (player_id, match_id, answer, uploaded_ms) VALUES (?, ?, ?, ?)",
                     m_PlayerId, matchId, answer.dump(), m_Context.nowMs);
    return answer;
}

}  // namespace backend
