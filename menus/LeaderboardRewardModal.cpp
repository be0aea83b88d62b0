/*
 * Writes the earned amount into the modal before it opens and clears it after it closes. Both
 * steps share the amount in the global user data, so it must be filled in before PrePushAction
 * runs.
 */
#include "menus/LeaderboardRewardModal.h"

#include <string>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::GlobalGameVariables;

const engine::TypeInfo& LeaderboardRewardModal::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LeaderboardRewardModal, engine::Component>(
            "LeaderboardRewardModal", [](auto& t) {
                t.Field("Text", &LeaderboardRewardModal::Text)
                    .Method("PrePushAction", &LeaderboardRewardModal::PrePushAction)
                    .Method("PostPopAction", &LeaderboardRewardModal::PostPopAction);
            });
    return type;
}

void LeaderboardRewardModal::PrePushAction() {
    engine::Text* text = Text.Get();
    if (!text)
        return;
    // The amount is stored as text and goes in unformatted. COLOR_GOLD_HEX directly follows
    // "<color=", so it must hold the complete colour value.
    text->SetText("Wow! <color=#00ff00>Amazing!</color>\r\nYou earned <color=" +
                  std::string(Utility::Constants::COLOR_GOLD_HEX) + ">" +
                  GlobalGameVariables::Instance().UserData.LeaderboardRewardAmount +
                  " GP</color> for your score on leaderboards!");
}

void LeaderboardRewardModal::PostPopAction() {
    Social::Playfab::PlayFabInterface::ClearLeaderboardRewardAmount();
    // Clears the local copy as well, so later readers in this session see no pending reward.
    GlobalGameVariables::Instance().UserData.LeaderboardRewardAmount = "0";
}

}  // namespace QuarnSoftware::Dunmarch::UI
