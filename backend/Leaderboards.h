#pragma once
// Leaderboards are statistics with a period: "Daily_"/"Weekly_" + "Normal"/"Hard"/"Nightmare" +
// "_Classic"/"_TimeTrial", and the weekly challenge boards "Challenge1Score" and
// "Challenge2Score". Each period's board holds every player's best score of that period, ranked by
// score (higher first), then by who reached it first.
//
// Settlement: when a request is the first one of a new UTC day, every board period that has
// ended and not yet been settled pays its top ranks the GP of the board's reward table; the
// amount is added to the player's balance and to the pending "LeaderboardRewardAmount" that the
// client announces (and clears with "ClearGameInfo").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"

namespace backend {

struct BoardView {
    bool showDisplayName = true;
    bool showStatistics = true;
};

class Leaderboards {
public:
    static constexpr int TOP_RANKS_REWARDED = 10;

    static const std::vector<std::string>& Boards();
    static bool IsBoard(std::string_view name);
    // The board of a match: "Challenge1Score" for the Challenge difficulty (3), else the daily or
    // weekly board of the difficulty (0..2) and mode.
    static std::string BoardName(int difficulty, bool weekly, bool timeTrial);
    // The board that a loadout request names: a challenge board name, or "Normal"/"Hard"/
    // "Nightmare" with the weekly and time-trial flags.
    static std::optional<std::string> BoardFromText(std::string_view difficulty, bool weekly, bool timeTrial);
    // GP for a 1-based rank of the board; 0 outside its table.
    static std::int64_t RewardFor(std::string_view board, int rank);

    explicit Leaderboards(RequestContext& context) : m_Context(context) {}

    // {"Leaderboard": [...], "NextReset", "Version"}
    nlohmann::json Top(const std::string& board, std::int64_t start, std::int64_t count,
                       const BoardView& view);
    nlohmann::json AroundPlayer(const std::string& board, const std::string& playerId, std::int64_t count,
                                const BoardView& view);
    void SettleFinishedPeriods();

private:
    struct Row {
        std::string playerId;
        std::int64_t value = 0;
        std::int64_t updatedMs = 0;
        std::string displayName;
    };

    std::vector<Row> Select(const std::string& condition, const std::string& order, const std::string& board,
                            std::int64_t version, const std::vector<std::int64_t>& numbers,
                            const std::string& playerId, std::int64_t limit, std::int64_t offset);
    std::vector<Row> Rows(const std::string& board, std::int64_t version, std::int64_t start,
                          std::int64_t count);
    std::optional<Row> OwnScore(const std::string& board, std::int64_t version, const std::string& playerId);
    // 0-based position of the row's score on the board.
    std::int64_t RankOf(const std::string& board, std::int64_t version, const Row& self);
    // Up to count entries ranked just before (better) or just after the row, nearest first.
    std::vector<Row> Neighbours(const std::string& board, std::int64_t version, const Row& self, bool better,
                                std::int64_t count);
    nlohmann::json Entry(const std::string& board, const Row& row, std::int64_t position,
                         const BoardView& view);
    nlohmann::json Answer(const std::string& board, nlohmann::json entries);
    void Settle(const std::string& board, std::int64_t version);

    RequestContext& m_Context;
};

}  // namespace backend
