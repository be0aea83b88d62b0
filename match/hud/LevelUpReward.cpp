/*
 * Turns a reward into a one-line message with a matching picture and slides the banner in. Show
 * picks the route by the reward's type, and each route sets the picture and the text before it
 * calls SlideIn. The level badge and the assignment image share the banner, so showing one hides
 * the other. Player unlock names come from the level ladder, gun unlock names from the selected
 * gun's customization options.
 */
#include "match/hud/LevelUpReward.h"

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

const engine::TypeInfo& LevelUpReward::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LevelUpReward, engine::Component>("LevelUpReward", [](auto& t) {
            t.Field("LevelUpText", &LevelUpReward::LevelUpText)
                .Field("LevelIcon", &LevelUpReward::LevelIcon)
                .Field("AssignmentRewardImage", &LevelUpReward::AssignmentRewardImage)
                .Field("Animator", &LevelUpReward::Animator)
                .Method("ShowAssignmentUnlock", &LevelUpReward::ShowAssignmentUnlock);
        });
    return type;
}

void LevelUpReward::OnCreate() {
    // An animator assigned beforehand is kept; the lookup only fills an empty handle.
    if (Animator.IsNull())
        Animator = GetGameObject().GetComponent<engine::Animator>();
}

void LevelUpReward::Show(const RewardsResponse& Reward) {
    // Cleared here for all types, because the gun and assignment routes do not clear it
    // themselves.
    Utils::SetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, false);
    if (Reward.Type == "GP" || Reward.Type == "Unlock") {
        Show(Reward.Level, Reward.Amount);
    } else if (Reward.Type == "GunUnlock") {
        ShowGunUnlock(Reward.Level);
    } else if (Reward.Type == "Assignment") {
        ShowAssignmentUnlock();
    } else {
        nlohmann::ordered_json json = {
            {"Type", Reward.Type}, {"Amount", Reward.Amount}, {"Level", Reward.Level}};
        engine::Log::Error("Trying to show level up reward for non-configured type: " + json.dump());
    }
}

// The amount decides the message, not the reward's type: level 5 with 250 announces 250 GP, while
// level 5 with 0 looks up what the ladder unlocks at level 5.
void LevelUpReward::Show(int Level, int RewardAmount) {
    Utils::SetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, false);
    ShowBadge(Level);
    if (RewardAmount != 0) {
        SetMessage(engine::Format(LevelUpTemplateForCurrency, RewardAmount));
    } else if (const auto* reward = PlayerLevelLadder::GetRewardForLevel(Level);
               reward && reward->IsUnlockReward()) {
        // The cast relies on the IsUnlockReward test above; other ladder rewards must not reach
        // it.
        const auto& unlock = static_cast<const PlayerLevelLadder::UnlockableReward&>(*reward);
        SetMessage(engine::Format(LevelUpTemplateForUnlock, unlock.Name));
    } else {
        // Nothing to announce: sliding in would show the previous reward's message.
        engine::Log::Error(
            "Invalid call, level does not have an unlock and no reward amount passed. Args: (" +
            std::to_string(Level) + "," + std::to_string(RewardAmount) + ")");
        return;
    }
    SlideIn();
}

void LevelUpReward::ShowGunUnlock(int GunLevel) {
    ShowBadge(GunLevel);
    const std::string& gun = GlobalGameVariables::Instance().UserData.SelectedGun;
    // No name selects the shorter message, so a gun at level 10 without an option still gets its
    // level-up announced.
    std::optional<std::string> unlock = GetGunUnlockRewardNameFromLevel(GunLevel);
    SetMessage(unlock ? engine::Format(GunLevelUpTemplateForUnlock, gun, *unlock)
                      : engine::Format(GunLevelUpTemplateMaxLevel, gun));
    SlideIn();
}

void LevelUpReward::ShowAssignmentUnlock() {
    if (engine::Image* image = AssignmentRewardImage.Get())
        image->GetGameObject().SetActive(true);
    // The badge is hidden because a completed assignment has no level to show; ShowBadge turns it
    // on again for the next level reward.
    if (PlayerLevelBadge* badge = LevelIcon.Get())
        badge->GetGameObject().SetActive(false);
    SetMessage(CompletedAssignmentText);
    SlideIn();
}

std::optional<std::string> LevelUpReward::GetGunUnlockRewardNameFromLevel(int GunLevel) const {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    const std::string& selected = game.UserData.SelectedGun;
    // Finds the selected gun by name, then walks its slots and their options in order. If two
    // options unlock at level 4, the one in the earlier slot is returned. Empty entries are
    // skipped.
    for (const auto& gun : game.AllGuns) {
        if (!gun || gun->Name != selected)
            continue;
        for (const auto& slot : gun->CustomizationOptions) {
            for (const auto& option : slot.Options) {
                if (option && option->UnlockLevel == GunLevel)
                    return option->Name;
            }
        }
        // Only the first gun with the selected name is searched.
        break;
    }
    // Finding nothing at level 10 is expected and stays silent; at level 7 it is logged. Both
    // return no name.
    if (GunLevel != GUN_LEVEL_WITHOUT_UNLOCK)
        engine::Log::Error(engine::Format("Could not find unlock for gun {0} level {1}", selected, GunLevel));
    return std::nullopt;
}

// Undoes what ShowAssignmentUnlock may have left: the image goes off and the badge comes back on
// before it gets its level.
void LevelUpReward::ShowBadge(int level) {
    if (engine::Image* image = AssignmentRewardImage.Get())
        image->GetGameObject().SetActive(false);
    if (PlayerLevelBadge* badge = LevelIcon.Get()) {
        badge->GetGameObject().SetActive(true);
        badge->SetLevel(level);
    }
}

void LevelUpReward::SetMessage(const std::string& message) {
    if (engine::Text* text = LevelUpText.Get())
        text->SetText(message);
}

void LevelUpReward::SlideIn() {
    QuarnSoftware::UI::Utility::SetTrigger(Animator, "SlideIn");
}

}  // namespace QuarnSoftware::Dunmarch::UI
