#pragma once
// What the end-of-match screen and the reward banner ask of widgets that live in the menus folder,
// above this one: the player-level badge, the level steps of the player-level bar and the
// leaderboard page. The menu classes derive from these roles.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::UI {

// The player-level badge; the banner's LevelIcon holds it.
class PlayerLevelBadge : public engine::Component {
    DUNMARCH_COMPONENT(PlayerLevelBadge)
public:
    virtual void SetLevel(int Level) = 0;

protected:
    PlayerLevelBadge() = default;
};

// The level steps of a player-level bar. The end screen holds the bar as the game's
// SimpleProgressBar and finds these steps on it by dynamic_cast; a plain bar without them only
// fills (to full for a level-up, to the share of the current level otherwise).
class PlayerLevelProgress {
public:
    virtual ~PlayerLevelProgress() = default;
    // Fills the bar; the badge shows Level.
    virtual void AnimateLevelUp(int Level) = 0;
    // From the current fill to the share of the current level done; the badge shows the level.
    virtual void IncrementalAnimation() = 0;
};

// A leaderboard page (a Page) that can show the lists around the player for the match just
// played; found on the end screen's LeaderboardModal page by dynamic_cast.
class AroundPlayerLeaderboard {
public:
    virtual ~AroundPlayerLeaderboard() = default;
    virtual void ShowLeaderboardAroundPlayer() = 0;
};

}  // namespace QuarnSoftware::Dunmarch::UI
