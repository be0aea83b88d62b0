#pragma once
// Experience stairs of players and guns, and the player-level ladder of automatic unlocks. The
// server alone turns experience into levels; the client's copies of these tables only display.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Progression {
public:
    // Experience that player level L takes; levels above 20 take the level-20 step.
    static std::int64_t PlayerStep(int level);
    // Experience needed to finish level L (T(L)); 0 for level 0 or below.
    static std::int64_t PlayerTotal(int level);
    // The player level for a total experience: level L covers [T(L-1), T(L)), capped at 500.
    static int PlayerLevelFor(std::int64_t experience);

    static std::int64_t GunTotal(int level);
    // Gun levels 1..10: the first level whose total exceeds the experience, else 10.
    static int GunLevelFor(std::int64_t experience);

    // The ladder entry of exactly that level, or none.
    static std::optional<std::string_view> LadderUnlockAt(int level);
    // The level at which the ladder unlocks the name; nullopt when it is not on the ladder.
    static std::optional<int> LadderLevelOf(std::string_view name);
};

}  // namespace backend
