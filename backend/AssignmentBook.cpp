/*
 * Keeps a player's assignment rows in step with the UTC day of the request. Reading, re-drawing,
 * advancing and collecting pass through EnsureToday, which compares the stored day with the
 * current one and lets Draw replace the set when they differ. The rows hold a slot, a data name,
 * progress and flags; texts, amounts and rewards are looked up in the seed's templates whenever
 * they are needed. The day and the re-draw count live in daily_state, so the set and that row have
 * to change together.
 */
#include "backend/AssignmentBook.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "backend/Errors.h"
#include "backend/UtcTime.h"
#include "engine/base/Log.h"

namespace backend {
namespace {

// Folds the text into a 64-bit shuffle seed, one byte at a time. Unlike std::hash, whose result
// may differ between libraries, it gives the same number for the same text everywhere.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = 1469598103934665603ULL) {
    // Reading the bytes as unsigned keeps values from 0x80 up from being sign-extended into the
    // upper bits of the hash.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

}  // namespace

void AssignmentBook::EnsureToday() {
    if (m_Context.seed.assignmentTemplates.empty())
        throw ScriptError("No assignments are configured");
    std::int64_t today = UtcTime::DayIndex(m_Context.nowMs);
    // The row must exist before Draw runs: its closing UPDATE would otherwise match nothing, and
    // the set would be drawn again on the next call.
    m_Context.db.Run("INSERT OR IGNORE INTO daily_state (player_id) VALUES (?)", m_PlayerId);
    std::int64_t day =
        m_Context.db.QueryInt("SELECT assignment_day FROM daily_state WHERE player_id = ?", m_PlayerId)
            .value_or(-1);
    // A new day starts again at re-draw 0.
    if (day != today)
        Draw(today, 0);
}

void AssignmentBook::Draw(std::int64_t day, std::int64_t rolls) {
    const std::vector<AssignmentTemplate>& templates = m_Context.seed.assignmentTemplates;
    std::set<std::string> current;
    // The old names are collected before the rows are deleted, because the ordering below depends
    // on them.
    Statement& read =
        m_Context.db.Prepare("SELECT data_name FROM assignments WHERE player_id = ?").BindAll(m_PlayerId);
    while (read.Step())
        current.insert(read.Text(0));

    std::vector<std::size_t> order(templates.size());
    std::iota(order.begin(), order.end(), 0);
    // The colons keep the numbers apart: without them, day 1 with re-draw 23 and day 12 with
    // re-draw 3 would give the same text and so the same shuffle.
    std::mt19937_64 random(Fnv1a(m_PlayerId + ":" + std::to_string(day) + ":" + std::to_string(rolls)));
    std::shuffle(order.begin(), order.end(), random);
    // Fresh assignments first; the current ones only when there are not enough others.
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t index) { return current.count(templates[index].dataName) == 0; });
    // At least one assignment is drawn, and no more than there are templates. With 5 templates, 3
    // of them current, and 3 per day, the new set is the 2 others followed by 1 current one.
    std::size_t count =
        std::min<std::size_t>(order.size(), std::max(1, m_Context.seed.economy.assignmentsPerDay));

    m_Context.db.Run("DELETE FROM assignments WHERE player_id = ?", m_PlayerId);
    for (std::size_t slot = 0; slot < count; ++slot) {
        m_Context.db.Run("INSERT INTO assignments (player_id, slot, data_name) VALUES (?, ?, ?)", m_PlayerId,
                         static_cast<std::int64_t>(slot), templates[order[slot]].dataName);
    }
    m_Context.db.Run("UPDATE daily_state SET assignment_day = ?, assignment_rolls = ? WHERE player_id = ?",
                     day, rolls, m_PlayerId);
}

nlohmann::json AssignmentBook::Answer() {
    nlohmann::json list = nlohmann::json::array();
    Statement& read = m_Context.db.Prepare(
        "SELECT data_name, progress, collected, doubled FROM assignments WHERE player_id = ? ORDER BY slot");
    read.BindAll(m_PlayerId);
    while (read.Step()) {
        const AssignmentTemplate* entry = m_Context.seed.FindAssignment(read.Text(0));
        // A template can leave the seed after it was drawn; its row is skipped so that the rest of
        // the set is still answered.
        if (entry == nullptr) {
            engine::Log::Warning("backend: assignment " + read.Text(0) +
                                 " is no longer configured; left out");
            continue;
        }
        list.push_back({{"Name", entry->name},
                        {"Description", entry->description},
                        {"Amount", entry->amount},
                        {"IsKilling", entry->isKilling},
                        {"DataName", entry->dataName},
                        {"RewardAmount", entry->rewardAmount},
                        {"RewardType", entry->rewardType},
                        {"Progress", read.Int(1)},
                        {"IsCollected", read.Int(2) != 0},
                        {"WasCollectedForDouble", read.Int(3) != 0}});
    }
    std::int64_t reset = UtcTime::DayStartMs(UtcTime::DayIndex(m_Context.nowMs) + 1);
    return {{"Assignments", list}, {"ResetTime", UtcTime::FormatIso8601(reset)}};
}

nlohmann::json AssignmentBook::Today() {
    EnsureToday();
    return Answer();
}

// EnsureToday comes first so that the stored count belongs to today. Raising it by one changes the
// shuffle seed, and storing it makes the following re-draw differ again.
nlohmann::json AssignmentBook::Redraw() {
    EnsureToday();
    std::int64_t rolls =
        m_Context.db.QueryInt("SELECT assignment_rolls FROM daily_state WHERE player_id = ?", m_PlayerId)
            .value_or(0);
    Draw(UtcTime::DayIndex(m_Context.nowMs), rolls + 1);
    return Answer();
}

void AssignmentBook::Advance(const std::map<std::string, std::int64_t>& uploaded) {
    // A match upload must not fail for want of templates, so this returns before EnsureToday would
    // throw.
    if (m_Context.seed.assignmentTemplates.empty())
        return;
    EnsureToday();
    // New values are gathered first and written after the loop, so the table isn't changed while
    // the SELECT is still stepping through it.
    std::vector<std::pair<std::int64_t, std::int64_t>> updates;  // slot, progress
    Statement& read = m_Context.db.Prepare(
        "SELECT slot, data_name, progress FROM assignments WHERE player_id = ? AND collected = 0");
    read.BindAll(m_PlayerId);
    while (read.Step()) {
        const AssignmentTemplate* entry = m_Context.seed.FindAssignment(read.Text(1));
        if (entry == nullptr)
            continue;
        auto found = uploaded.find(entry->statistic);
        // "Matches" advances by one per call whatever was uploaded; a statistic missing from the
        // upload counts as 0 and leaves its row untouched.
        std::int64_t delta = entry->statistic == "Matches" ? 1 : found != uploaded.end() ? found->second : 0;
        // Progress stops at the target: with an amount of 10, a progress of 8 and 5 more, 10 is
        // stored.
        if (delta > 0)
            updates.emplace_back(read.Int(0), std::min(entry->amount, read.Int(2) + delta));
    }
    for (const auto& [slot, progress] : updates) {
        m_Context.db.Run("UPDATE assignments SET progress = ? WHERE player_id = ? AND slot = ?", progress,
                         m_PlayerId, slot);
    }
}

// The first call of a new day replaces the set, so a finished assignment from yesterday can no
// longer be collected. The returned reference points into the seed data.
const AssignmentTemplate& AssignmentBook::Collect(std::string_view dataName, bool doubled) {
    EnsureToday();
    Statement& read = m_Context.db.Prepare(
        "SELECT slot, progress, collected FROM assignments WHERE player_id = ? AND data_name = ?");
    const AssignmentTemplate* entry = m_Context.seed.FindAssignment(dataName);
    if (entry == nullptr || !read.BindAll(m_PlayerId, dataName).Step()) {
        throw ScriptError("Unknown assignment: " + std::string(dataName));
    }
    std::int64_t slot = read.Int(0);
    std::int64_t progress = read.Int(1);
    bool collected = read.Int(2) != 0;
    // The columns are copied out before the reset, which ends the read and gives up the row ahead
    // of the UPDATE.
    read.Reset();
    if (collected)
        throw ScriptError("Assignment already collected");
    if (progress < entry->amount)
        throw ScriptError("Assignment is not complete");
    m_Context.db.Run("UPDATE assignments SET collected = 1, doubled = ? WHERE player_id = ? AND slot = ?",
                     doubled, m_PlayerId, slot);
    return *entry;
}

}  // namespace backend
