#pragma once
// The GP that each rank of a leaderboard earns when its period settles (the backend pays them; the
// rows only show them). Ranks are 1-based; a rank a table lacks earns nothing.

#include <map>

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class LeaderboardDefinitions {
public:
    using RewardMap = std::map<int, int>;

    static const RewardMap NORMAL_DAILY_REWARDS;
    static const RewardMap HARD_DAILY_REWARDS;
    static const RewardMap NIGHTMARE_DAILY_REWARDS;
    static const RewardMap NORMAL_WEEKLY_REWARDS;
    static const RewardMap HARD_WEEKLY_REWARDS;
    static const RewardMap NIGHTMARE_WEEKLY_REWARDS;
    static const RewardMap CHALLENGE_REWARDS;

    // The map's GP for the rank, 0 when the rank has no entry.
    static int GetValueForIndex(const RewardMap& map, int index);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
