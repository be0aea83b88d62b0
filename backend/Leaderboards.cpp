/*
 * Ranks, pages and settles boards whose entries are rows of the statistics table, keyed by player,
 * board name and period version. Top and AroundPlayer derive the running version from the
 * context's time, fetch rows through Select and build the JSON with Entry and Answer. One ranking
 * holds throughout: higher value, then earlier time, then smaller player id. The sort orders, tie
 * conditions and rank counts below must change together, or positions stop matching the rows.
 * SettleFinishedPeriods pays ended periods and then removes their rows.
 */
#include "backend/Leaderboards.h"

#include <algorithm>
#include <array>
#include <map>

#include "backend/BoardIndex.h"
#include "backend/DisplayNames.h"
#include "backend/GameConstants.h"
#include "backend/StatisticsStore.h"
#include "backend/UserDataStore.h"
#include "backend/UtcTime.h"
#include "backend/Wallet.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

using nlohmann::json;
using RewardTable = std::array<std::int64_t, 10>;

// Rank 1..10 to GP, as the client's reward tables show them.
constexpr RewardTable NORMAL_DAILY = {25, 20, 15};
// Slots missing from an initializer are 0, so the daily tables pay ranks 1 to 3 and nothing for
// ranks 4 to 10.
constexpr RewardTable HARD_DAILY = {50, 30, 20};
constexpr RewardTable NIGHTMARE_DAILY = {75, 50, 25};
constexpr RewardTable NORMAL_WEEKLY = {100, 50, 50, 25, 25, 10, 10, 10, 10, 10};
constexpr RewardTable HARD_WEEKLY = {200, 125, 125, 75, 75, 25, 25, 25, 25, 25};
constexpr RewardTable NIGHTMARE_WEEKLY = {300, 225, 225, 150, 150, 100, 100, 100, 100, 100};
constexpr RewardTable CHALLENGE = {500, 300, 300, 200, 200, 100, 100, 100, 100, 100};
constexpr RewardTable NONE = {};

constexpr std::string_view CHALLENGE_1 = "Challenge1Score";

// Board orders and the conditions of the rows around a score (?3 value, ?4 and ?5 its time, ?6 its
// player).
constexpr const char* BEST_FIRST = "value DESC, updated_ms ASC, player_id ASC";
// The exact reverse of BEST_FIRST. With a LIMIT it picks the lowest-ranked rows of a selection,
// which are the nearest ones when looking upwards from a score.
constexpr const char* WORST_FIRST = "value ASC, updated_ms DESC, player_id DESC";
constexpr const char* NEAREST_TIES_BEFORE = "updated_ms DESC, player_id DESC";
// For a row with value 500, time 20 and player "b", a 500 from time 10 is before it whoever made
// it, and a 500 from time 20 is before it if its player is "a". ?4 and ?5 both take the same time.
constexpr const char* TIES_BEFORE =
    " AND value = ?3 AND (updated_ms < ?4 OR (updated_ms = ?5 AND player_id < ?6))";
constexpr const char* TIES_AFTER =
    " AND value = ?3 AND (updated_ms > ?4 OR (updated_ms = ?5 AND player_id > ?6))";
// With the two tie conditions these split a board without overlap: each row other than the
// player's own matches exactly one of the four.
constexpr const char* HIGHER = " AND value > ?3";
constexpr const char* LOWER = " AND value < ?3";
constexpr std::string_view CHALLENGE_2 = "Challenge2Score";

// Gives 2 x 3 x 2 = 12 period boards such as "Daily_Normal_Classic", plus the two challenge
// boards. TableFor finds the difficulty by the underscores on both sides of it, so the name
// pattern and that search belong together.
std::vector<std::string> BuildBoards() {
    std::vector<std::string> boards;
    for (const char* period : {"Daily_", "Weekly_"}) {
        for (const char* difficulty : {"Normal", "Hard", "Nightmare"}) {
            for (const char* mode : {"_Classic", "_TimeTrial"}) {
                boards.push_back(std::string(period) + difficulty + mode);
            }
        }
    }
    boards.emplace_back(CHALLENGE_1);
    boards.emplace_back(CHALLENGE_2);
    return boards;
}

// The mode plays no part, so classic and time-trial boards pay alike. A name with a known
// difficulty but no "Daily_" prefix is taken as weekly.
const RewardTable& TableFor(std::string_view board) {
    bool daily = board.starts_with("Daily_");
    if (board == CHALLENGE_1)
        return CHALLENGE;
    if (board.find("_Normal_") != std::string_view::npos)
        return daily ? NORMAL_DAILY : NORMAL_WEEKLY;
    if (board.find("_Hard_") != std::string_view::npos)
        return daily ? HARD_DAILY : HARD_WEEKLY;
    if (board.find("_Nightmare_") != std::string_view::npos)
        return daily ? NIGHTMARE_DAILY : NIGHTMARE_WEEKLY;
    return NONE;  // the second challenge board pays nothing: no match is scored on it
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// C++ makes the initialization of a local static thread-safe.
const std::vector<std::string>& Leaderboards::Boards() {
    static const std::vector<std::string> boards = BuildBoards();
    return boards;
}

bool Leaderboards::IsBoard(std::string_view name) {
    const std::vector<std::string>& boards = Boards();
    return std::find(boards.begin(), boards.end(), name) != boards.end();
}

// The challenge difficulty ignores both flags. Other values are clamped to 0..2 to keep the array
// index in range, so -1 acts as 0. The names in DIFFICULTY_NAMES must equal those in BuildBoards,
// or the result is a board that IsBoard denies.
std::string Leaderboards::BoardName(int difficulty, bool weekly, bool timeTrial) {
    if (difficulty == GameConstants::CHALLENGE_DIFFICULTY)
        return std::string(CHALLENGE_1);
    return std::string(weekly ? "Weekly_" : "Daily_") +
           std::string(
               GameConstants::DIFFICULTY_NAMES[static_cast<std::size_t>(std::clamp(difficulty, 0, 2))]) +
           (timeTrial ? "_TimeTrial" : "_Classic");
}

std::optional<std::string> Leaderboards::BoardFromText(std::string_view difficulty, bool weekly,
                                                       bool timeTrial) {
    if (difficulty == CHALLENGE_1 || difficulty == CHALLENGE_2)
        return std::string(difficulty);
    // Only the first three names are tried: the challenge difficulty is reached by its board name
    // above. The comparison is exact, and any other text ends in nullopt.
    for (int index = 0; index < 3; ++index) {
        if (GameConstants::DIFFICULTY_NAMES[static_cast<std::size_t>(index)] == difficulty) {
            return BoardName(index, weekly, timeTrial);
        }
    }
    return std::nullopt;
}

// The range check guards the array index, so TOP_RANKS_REWARDED must not exceed the 10 slots of a
// RewardTable.
std::int64_t Leaderboards::RewardFor(std::string_view board, int rank) {
    if (rank < 1 || rank > TOP_RANKS_REWARDED)
        return 0;
    return TableFor(board)[static_cast<std::size_t>(rank - 1)];
}

// Runs the one query shape behind pages and neighbours. Parameters are numbered so that a
// condition may use some of ?3 to ?6 or none of them, while board, version, limit and offset keep
// their places.
std::vector<Leaderboards::Row> Leaderboards::Select(const std::string& condition, const std::string& order,
                                                    const std::string& board, std::int64_t version,
                                                    const std::vector<std::int64_t>& numbers,
                                                    const std::string& playerId, std::int64_t limit,
                                                    std::int64_t offset) {
    // The conditions and orders are this file's own constants; every value is bound. The rows come
    // from the covering index alone; names are looked up for the few rows kept.
    Statement& statement = m_Context.db.Prepare(
        "SELECT player_id, value, updated_ms FROM statistics WHERE name = ?1 AND version = ?2" + condition +
        " ORDER BY " + order + " LIMIT ?7 OFFSET ?8");
    // ?8 is always in the text, so SQLite counts eight parameters and ?6 can be bound even when
    // the condition does not mention it.
    statement.Bind(1, board).Bind(2, version).Bind(6, playerId).Bind(7, limit).Bind(8, offset);
    // Element 0 goes to ?3, so {value, time, time} fills ?3 to ?5 and {value} fills ?3 alone. A
    // fourth element would overwrite the player id in ?6.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        statement.Bind(static_cast<int>(i) + 3, numbers[i]);
    std::vector<Row> rows;
    while (statement.Step())
        rows.push_back({statement.Text(0), statement.Int(1), statement.Int(2), ""});
    // Names are looked up after the last Step, so no lookup runs while the statement is still
    // delivering rows.
    for (Row& row : rows)
        row.displayName = DisplayNames(m_Context, row.playerId).Current();
    return rows;
}

std::vector<Leaderboards::Row> Leaderboards::Rows(const std::string& board, std::int64_t version,
                                                  std::int64_t start, std::int64_t count) {
    return Select("", BEST_FIRST, board, version, {}, "", count, start);
}

// Works in two queries, ties and then other scores. With count 3 and two tied rows ahead of self,
// the first query gives both and the second adds the one nearest higher score. A count of 0 gives
// an empty list without the second query.
std::vector<Leaderboards::Row> Leaderboards::Neighbours(const std::string& board, std::int64_t version,
                                                        const Row& self, bool better, std::int64_t count) {
    std::vector<std::int64_t> numbers = {self.value, self.updatedMs, self.updatedMs};
    // Equal scores first (they are the nearest), then the next scores, each nearest first.
    std::vector<Row> rows =
        better ? Select(TIES_BEFORE, NEAREST_TIES_BEFORE, board, version, numbers, self.playerId, count, 0)
               : Select(TIES_AFTER, BEST_FIRST, board, version, numbers, self.playerId, count, 0);
    // The check also keeps count - rows.size() above zero; that subtraction involves an unsigned
    // size and would wrap if more rows than count were held.
    if (static_cast<std::int64_t>(rows.size()) < count) {
        std::vector<Row> next =
            better ? Select(HIGHER, WORST_FIRST, board, version, {self.value}, "", count - rows.size(), 0)
                   : Select(LOWER, BEST_FIRST, board, version, {self.value}, "", count - rows.size(), 0);
        rows.insert(rows.end(), next.begin(), next.end());
    }
    return rows;
}

// The view governs the "Profile" part alone; the outer "DisplayName" is always filled. With
// statistics shown, the level costs one lookup per row and counts as 1 when none is stored, while
// the board value comes from the row.
json Leaderboards::Entry(const std::string& board, const Row& row, std::int64_t position,
                         const BoardView& view) {
    json profile = {{"PlayerId", row.playerId}};
    if (view.showDisplayName)
        profile["DisplayName"] = row.displayName;
    if (view.showStatistics) {
        StatisticsStore statistics(m_Context, row.playerId);
        profile["Statistics"] =
            json::array({{{"Name", "Level"}, {"Value", statistics.Find("Level").value_or(1)}},
                         {{"Name", board}, {"Value", row.value}}});
    }
    return {{"PlayFabId", row.playerId},
            {"DisplayName", row.displayName},
            {"Position", position},
            {"StatValue", row.value},
            {"Profile", profile}};
}

// "NextReset" is left out when the board has no next reset. The version is derived from the same
// nowMs as in the callers, so it names the period whose rows are listed.
json Leaderboards::Answer(const std::string& board, json entries) {
    json answer = {{"Leaderboard", std::move(entries)},
                   {"Version", StatisticsStore::VersionOf(board, m_Context.nowMs)}};
    if (std::optional<std::int64_t> reset = StatisticsStore::NextResetMs(board, m_Context.nowMs)) {
        answer["NextReset"] = UtcTime::FormatIso8601(*reset);
    }
    return answer;
}

// Positions are counted on from start, not read from the database: a start of 20 numbers the rows
// 20, 21 and so on.
json Leaderboards::Top(const std::string& board, std::int64_t start, std::int64_t count,
                       const BoardView& view) {
    std::int64_t version = StatisticsStore::VersionOf(board, m_Context.nowMs);
    json entries = json::array();
    std::int64_t position = start;
    for (const Row& row : Rows(board, version, start, count))
        entries.push_back(Entry(board, row, position++, view));
    return Answer(board, std::move(entries));
}

// Returns nullopt for a player without a score in this period. The display name stays empty here;
// AroundPlayer fills it in.
std::optional<Leaderboards::Row> Leaderboards::OwnScore(const std::string& board, std::int64_t version,
                                                        const std::string& playerId) {
    Statement& own = m_Context.db.Prepare(
        "SELECT value, updated_ms FROM statistics WHERE player_id = ? AND name = ? AND version = ?");
    std::optional<Row> self;
    if (own.BindAll(playerId, board, version).Step())
        self = Row{playerId, own.Int(0), own.Int(1), ""};
    // The columns belong to the current row, so they are copied before the statement is reset.
    own.Reset();
    return self;
}

// With three higher scores and two equal ones reached earlier the result is 5, the sixth place.
// CountAbove has to leave ties out, since they are counted here.
std::int64_t Leaderboards::RankOf(const std::string& board, std::int64_t version, const Row& self) {
    std::int64_t earlierTies =
        m_Context.db
            .QueryInt(
                std::string("SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2") + TIES_BEFORE,
                board, version, self.value, self.updatedMs, self.updatedMs, self.playerId)
            .value_or(0);
    return BoardIndex::CountAbove(m_Context.db, board, version, self.value) + earlierTies;
}

// Each side is fetched up to count - 1 rows, because either may have to fill the whole window when
// the other is empty.
json Leaderboards::AroundPlayer(const std::string& board, const std::string& playerId, std::int64_t count,
                                const BoardView& view) {
    std::int64_t version = StatisticsStore::VersionOf(board, m_Context.nowMs);
    std::optional<Row> self = OwnScore(board, version, playerId);
    std::vector<Row> before;
    std::vector<Row> after;
    std::int64_t rank = 0;
    if (self) {
        rank = RankOf(board, version, *self);
        before = Neighbours(board, version, *self, true, count - 1);
        after = Neighbours(board, version, *self, false, count - 1);
    } else {
        // A player without a score is shown after everyone, with 0.
        rank = BoardIndex::CountAll(m_Context.db, board, version);
        // Fetched from the bottom of the board upwards, so element 0 is the last entry and before
        // is nearest first in this branch too; after stays empty.
        before = Select("", WORST_FIRST, board, version, {}, "", count - 1, 0);
    }
    // The player in the middle (half the window before), shifted where one side runs short.
    std::int64_t takeAfter =
        std::min<std::int64_t>(after.size(), count - 1 - std::min<std::int64_t>(before.size(), count / 2));
    // With count 10 and 9 rows on each side, takeAfter is min(9, 9 - 5) = 4 and takeBefore is 5.
    // With 2 rows before, takeAfter grows to 7. With 1 row after, takeBefore grows to 8. The
    // player is the remaining entry.
    std::int64_t takeBefore = std::min<std::int64_t>(before.size(), count - 1 - takeAfter);

    json entries = json::array();
    // The position of the first row listed: rank 20 with 5 rows before starts at 15, which brings
    // the player to 20 again.
    std::int64_t position = rank - takeBefore;
    // Before is nearest first, so it is walked backwards to list the best entry first.
    for (std::int64_t i = takeBefore - 1; i >= 0; --i)
        entries.push_back(Entry(board, before[i], position++, view));
    Row shown = self.value_or(Row{playerId, 0, 0, ""});
    shown.displayName = DisplayNames(m_Context, playerId).Current();
    entries.push_back(Entry(board, shown, position++, view));
    for (std::int64_t i = 0; i < takeAfter; ++i)
        entries.push_back(Entry(board, after[i], position++, view));
    return Answer(board, std::move(entries));
}

// Can run repeatedly: a version is chosen only if it is older than the running one and has no row
// in settled_boards. A period without scores has no rows to find and gets no such mark.
void Leaderboards::SettleFinishedPeriods() {
    for (const std::string& board : Boards()) {
        if (RewardFor(board, 1) == 0)
            continue;
        std::int64_t current = StatisticsStore::VersionOf(board, m_Context.nowMs);
        // The versions are collected before the first Settle, because Settle deletes from the
        // table this query reads.
        std::vector<std::int64_t> versions;
        Statement& statement = m_Context.db.Prepare(
            "SELECT DISTINCT s.version FROM statistics s WHERE s.name = ? AND s.version < ? AND NOT EXISTS "
            "(SELECT 1 FROM settled_boards b WHERE b.board = s.name AND b.version = s.version)");
        statement.BindAll(board, current);
        while (statement.Step())
            versions.push_back(statement.Int(0));
        for (std::int64_t version : versions)
            Settle(board, version);
    }
}

// Payments, mark and deletions must be committed together: payments kept without the mark would be
// made again at the next settlement.
void Leaderboards::Settle(const std::string& board, std::int64_t version) {
    int rank = 0;
    for (const Row& row : Rows(board, version, 0, TOP_RANKS_REWARDED)) {
        std::int64_t reward = RewardFor(board, ++rank);
        if (reward <= 0)
            continue;
        Wallet(m_Context, row.playerId).Add(GameConstants::CURRENCY_CODE, reward);
        UserDataStore data(m_Context, row.playerId);
        // Rewards add up until the client clears the amount: 25 from a daily board and 100 from a
        // weekly one leave 125 pending. std::stoll throws on text without a leading number and on
        // overflow, and both restart at 0.
        std::int64_t pending = 0;
        try {
            pending = std::stoll(data.GetOr("LeaderboardRewardAmount", "0"));
        } catch (const std::exception&) {
            pending = 0;  // a damaged value restarts from this reward
        }
        data.Set("LeaderboardRewardAmount", std::to_string(pending + reward));
    }
    m_Context.db.Run("INSERT INTO settled_boards (board, version, settled_ms) VALUES (?, ?, ?)", board,
                     version, m_Context.nowMs);
    // A settled period is never read again: its entries, loadouts and counts go.
    m_Context.db.Run("DELETE FROM statistics WHERE name = ? AND version = ?", board, version);
    m_Context.db.Run("DELETE FROM board_loadouts WHERE board = ? AND version = ?", board, version);
    BoardIndex::Forget(m_Context.db, board, version);
    engine::Log::Info("backend: settled " + board + " period " + std::to_string(version) + " (" +
                      std::to_string(rank) + " ranks paid)");
}

}  // namespace backend
