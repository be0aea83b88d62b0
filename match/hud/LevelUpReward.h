#pragma once
// The banner that slides in ("SlideIn") to announce one reward: a player level-up with its GP or
// unlock, a level-up of the selected gun with the option it unlocked, or a completed assignment.
// Every Show also clears "SeenBundleForCurrentLevel", so the store's bundle offer shows again
// after a level change.

#include <optional>
#include <string>

#include "core/RewardsResponse.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/hud/EndScreenRoles.h"

namespace QuarnSoftware::Dunmarch::UI {

class LevelUpReward : public engine::Component {
    DUNMARCH_COMPONENT(LevelUpReward)
public:
    using RewardsResponse = Social::Playfab::Models::RewardsResponse;

    static constexpr const char* GunLevelUpTemplateForUnlock = "{0} LEVELED UP! Unlocked {1}!";
    static constexpr const char* GunLevelUpTemplateMaxLevel = "{0} LEVELED UP!";
    static constexpr const char* LevelUpTemplateForUnlock = "LEVEL UP! Unlocked {0}!";
    static constexpr const char* LevelUpTemplateForCurrency = "LEVEL UP! Received <#ACAC00>{0} GP</color>!";
    static constexpr const char* CompletedAssignmentText = "Assignment Complete!";
    // The gun level that unlocks no option.
    static constexpr int GUN_LEVEL_WITHOUT_UNLOCK = 10;

    // Rich text.
    engine::Handle<engine::Text> LevelUpText;
    engine::Handle<PlayerLevelBadge> LevelIcon;
    engine::Handle<engine::Image> AssignmentRewardImage;
    // Its own object's when empty at creation.
    engine::Handle<engine::Animator> Animator;

    // By Type: "GP" and "Unlock" a player level-up, "GunUnlock" a gun level-up, "Assignment" a
    // completed assignment; any other type is logged and shows nothing.
    void Show(const RewardsResponse& Reward);
    void Show(int Level, int RewardAmount);
    void ShowGunUnlock(int GunLevel);
    void ShowAssignmentUnlock();
    // The first option of the selected gun's slots (in order) that unlocks at GunLevel.
    std::optional<std::string> GetGunUnlockRewardNameFromLevel(int GunLevel) const;

protected:
    void OnCreate() override;

private:
    void ShowBadge(int level);
    void SetMessage(const std::string& message);
    void SlideIn();
};

}  // namespace QuarnSoftware::Dunmarch::UI
