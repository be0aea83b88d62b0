/*
 * Feeds the bar and its level badge from the player's progress in Utils, either starting over from
 * zero or moving on from the current fill. For a level-up the caller supplies the level instead.
 */
#include "menus/PlayerLevelProgressIndicator.h"

#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Utils;

const engine::TypeInfo& PlayerLevelProgressIndicator::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerLevelProgressIndicator, SimpleProgressBar>(
            "PlayerLevelProgressIndicator", [](auto& t) {
                t.Field("LevelIcon", &PlayerLevelProgressIndicator::LevelIcon)
                    .Method("Setup", &PlayerLevelProgressIndicator::Setup)
                    .Method("IncrementalAnimation", &PlayerLevelProgressIndicator::IncrementalAnimation);
            });
    return type;
}

void PlayerLevelProgressIndicator::Setup() {
    AnimateFromZero(Utils::GetPlayerPercentToNextLevel());
    ShowLevel(Utils::GetPlayerLevel());
}

void PlayerLevelProgressIndicator::AnimateLevelUp(int level) {
    // A full bar stands for the finished level; a later IncrementalAnimation replaces it with the
    // real share.
    SetProgress(1);
    ShowLevel(level);
}

void PlayerLevelProgressIndicator::IncrementalAnimation() {
    SetProgress(Utils::GetPlayerPercentToNextLevel());
    ShowLevel(Utils::GetPlayerLevel());
}

void PlayerLevelProgressIndicator::ShowLevel(int level) {
    // Without a badge the bar still works alone.
    if (PlayerLevelIconDisplayer* icon = LevelIcon.Get())
        icon->SetLevel(level);
}

}  // namespace QuarnSoftware::Dunmarch::UI
