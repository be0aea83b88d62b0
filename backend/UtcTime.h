#pragma once
// Calendar arithmetic on UTC milliseconds since the epoch. Days start at 00:00 UTC; weeks start on
// Monday 00:00 UTC. Day and week numbers count from the epoch and serve as leaderboard versions.

#include <cstdint>
#include <string>

namespace backend {

class UtcTime {
public:
    static constexpr std::int64_t MS_PER_SECOND = 1000;
    static constexpr std::int64_t MS_PER_DAY = 86'400'000;

    static std::int64_t DayIndex(std::int64_t nowMs);
    static std::int64_t WeekIndex(std::int64_t nowMs);
    static std::int64_t DayStartMs(std::int64_t dayIndex) { return dayIndex * MS_PER_DAY; }
    static std::int64_t WeekStartMs(std::int64_t weekIndex);

    // "2024-05-13T00:00:00Z" (whole seconds; the milliseconds are dropped).
    static std::string FormatIso8601(std::int64_t ms);
    // Milliseconds for a UTC civil date and time; used by tests and seed data.
    static std::int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace backend
