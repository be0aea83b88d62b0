#pragma once
// The bar toward the next player level with its level badge.

#include "core/SimpleProgressBar.h"
#include "engine/core/Handle.h"
#include "match/hud/EndScreenRoles.h"
#include "menus/PlayerLevelIconDisplayer.h"

namespace QuarnSoftware::Dunmarch::UI {

class PlayerLevelProgressIndicator : public SimpleProgressBar, public PlayerLevelProgress {
    DUNMARCH_COMPONENT(PlayerLevelProgressIndicator)
public:
    engine::Handle<PlayerLevelIconDisplayer> LevelIcon;

    // From 0 to the share of the current level done; the badge shows the player's level.
    void Setup();
    // Fills the bar; the badge shows Level.
    void AnimateLevelUp(int Level) override;
    // From the current fill to the share of the current level done.
    void IncrementalAnimation() override;

private:
    void ShowLevel(int level);
};

}  // namespace QuarnSoftware::Dunmarch::UI
