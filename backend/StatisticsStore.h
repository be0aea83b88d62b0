#pragma once
// The player's statistics: named integers. A statistic that resets (the leaderboards and the
// player's daily and weekly scores) is stored with the number of its period as its version; a
// value of an earlier period reads as absent. Lifetime statistics have version 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RequestContext.h"

namespace backend {

enum class StatisticPeriod { Lifetime, Daily, Weekly };

class StatisticsStore {
public:
    StatisticsStore(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    static StatisticPeriod PeriodOf(std::string_view name);
    static std::int64_t VersionOf(std::string_view name, std::int64_t nowMs);
    // Start of the period after the current one; nullopt for lifetime statistics.
    static std::optional<std::int64_t> NextResetMs(std::string_view name, std::int64_t nowMs);

    // The value of the current period, or nullopt when none is stored for it.
    std::optional<std::int64_t> Find(std::string_view name) const;
    std::int64_t Get(std::string_view name) const { return Find(name).value_or(0); }
    void Set(std::string_view name, std::int64_t value);
    std::int64_t Add(std::string_view name, std::int64_t delta);
    // Keeps the larger value; true when the stored value was raised (or none was stored).
    bool RaiseTo(std::string_view name, std::int64_t value);
    // Every statistic with a value in its current period.
    std::map<std::string, std::int64_t> All() const;

private:
    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
