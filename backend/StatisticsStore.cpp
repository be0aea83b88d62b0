/*
 * Keeps one row per player and statistic, stamped with a version that names its day or week.
 * Nothing is written when a period ends: reads compare the stored version with the current one, so
 * yesterday's daily value counts as absent until Set replaces it. Add and RaiseTo write through
 * Set, which also keeps the board index in step with the rows.
 */
#include "backend/StatisticsStore.h"

#include "backend/BoardIndex.h"
#include "backend/Leaderboards.h"
#include "backend/UtcTime.h"

namespace backend {

// The name alone decides the period, so a new periodic statistic needs one of these prefixes or an
// entry here; any other name is Lifetime.
StatisticPeriod StatisticsStore::PeriodOf(std::string_view name) {
    if (name.starts_with("Daily_") || name == "DailyScore")
        return StatisticPeriod::Daily;
    if (name.starts_with("Weekly_") || name == "WeeklyScore" || name == "Challenge1Score" ||
        name == "Challenge2Score") {
        return StatisticPeriod::Weekly;
    }
    return StatisticPeriod::Lifetime;
}

// Lifetime statistics have version 0 at any time, so their rows never go out of date.
std::int64_t StatisticsStore::VersionOf(std::string_view name, std::int64_t nowMs) {
    switch (PeriodOf(name)) {
        case StatisticPeriod::Daily:
            return UtcTime::DayIndex(nowMs);
        case StatisticPeriod::Weekly:
            return UtcTime::WeekIndex(nowMs);
        case StatisticPeriod::Lifetime:
            break;
    }
    return 0;
}

// The start of the following period: on day index 100 a daily statistic resets at the start of day
// 101.
std::optional<std::int64_t> StatisticsStore::NextResetMs(std::string_view name, std::int64_t nowMs) {
    switch (PeriodOf(name)) {
        case StatisticPeriod::Daily:
            return UtcTime::DayStartMs(UtcTime::DayIndex(nowMs) + 1);
        case StatisticPeriod::Weekly:
            return UtcTime::WeekStartMs(UtcTime::WeekIndex(nowMs) + 1);
        case StatisticPeriod::Lifetime:
            break;
    }
    return std::nullopt;
}

std::optional<std::int64_t> StatisticsStore::Find(std::string_view name) const {
    return m_Context.db.QueryInt(
        "SELECT value FROM statistics WHERE player_id = ? AND name = ? AND version = ?", m_PlayerId, name,
        VersionOf(name, m_Context.nowMs));
}

void StatisticsStore::Set(std::string_view name, std::int64_t value) {
    std::int64_t version = VersionOf(name, m_Context.nowMs);
    if (Leaderboards::IsBoard(name)) {
        // The old row is read whatever its version, and before the upsert overwrites it, because
        // Move needs the entry to take out. It stays empty for a first value.
        std::optional<BoardScore> from;
        Statement& read =
            m_Context.db.Prepare("SELECT version, value FROM statistics WHERE player_id = ? AND name = ?");
        if (read.BindAll(m_PlayerId, name).Step())
            from = BoardScore{read.Int(0), read.Int(1)};
        read.Reset();
        BoardIndex::Move(m_Context.db, std::string(name), from, {version, value});
    }
    // The conflict key leaves out the version, so a new period overwrites the old row instead of
    // adding one.
    m_Context.db.Run(
        "INSERT INTO statistics (player_id, name, version, value, updated_ms) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (player_id, name) DO UPDATE SET version = excluded.version, value = excluded.value, "
        "updated_ms = excluded.updated_ms",
        m_PlayerId, name, version, value, m_Context.nowMs);
}

std::int64_t StatisticsStore::Add(std::string_view name, std::int64_t delta) {
    std::int64_t value = Get(name) + delta;
    Set(name, value);
    return value;
}

bool StatisticsStore::RaiseTo(std::string_view name, std::int64_t value) {
    std::optional<std::int64_t> current = Find(name);
    // Equal values are not written: with 120 stored, 120 returns false and 121 is saved. With no
    // value in the current period, even 0 is stored.
    if (current && *current >= value)
        return false;
    Set(name, value);
    return true;
}

std::map<std::string, std::int64_t> StatisticsStore::All() const {
    std::map<std::string, std::int64_t> values;
    Statement& statement =
        m_Context.db.Prepare("SELECT name, version, value FROM statistics WHERE player_id = ?")
            .BindAll(m_PlayerId);
    while (statement.Step()) {
        std::string name = statement.Text(0);
        // The query also returns rows of past periods; on day 100 a daily row stamped 99 is left
        // out.
        if (statement.Int(1) == VersionOf(name, m_Context.nowMs))
            values[name] = statement.Int(2);
    }
    return values;
}

}  // namespace backend
