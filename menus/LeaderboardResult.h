#pragma once
// A leaderboard as the backend answers it (the top list and the list around the player share the
// form): its rows, the instant the board resets and the board's period.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/DateTime.h"

namespace QuarnSoftware::Dunmarch::UI {

struct LeaderboardStatistic {
    std::string Name;
    int Value = 0;
};

struct LeaderboardProfile {
    std::string DisplayName;
    std::vector<LeaderboardStatistic> Statistics;
};

struct LeaderboardRow {
    std::string DisplayName;
    std::string PlayFabId;
    // 0-based rank.
    int Position = 0;
    LeaderboardProfile Profile;
    // The score.
    int StatValue = 0;
};

struct LeaderboardResult {
    std::vector<LeaderboardRow> Leaderboard;
    std::optional<engine::DateTime> NextReset;
    int Version = 0;

    // Rows without a position or a score of integer form are logged and left out; a missing or
    // unreadable "NextReset" is none.
    static LeaderboardResult FromJson(const nlohmann::json& data);
};

}  // namespace QuarnSoftware::Dunmarch::UI
