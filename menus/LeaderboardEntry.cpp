/*
 * Joins a row's button to a callback that the list supplies, and colours the row's background. A
 * click passes through GetDetails to OnClickDetails with the player and period stored in the row
 * at that moment. Rows are reused, so whoever fills one must set those values, the callback and
 * the background again.
 */
#include "menus/LeaderboardEntry.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuarnSoftware::Dunmarch::UI {

// Derives from the pool component's type, not from the plain component. OnClickDetails is not
// registered; code has to assign it.
const engine::TypeInfo& LeaderboardEntry::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LeaderboardEntry, ObjectPools::AutoReaddToPoolOnDisable>(
            "LeaderboardEntry", [](auto& t) {
                t.Field("RankText", &LeaderboardEntry::RankText)
                    .Field("ScoreAndNameText", &LeaderboardEntry::ScoreAndNameText)
                    .Field("RewardText", &LeaderboardEntry::RewardText)
                    .Field("RewardImage", &LeaderboardEntry::RewardImage)
                    .Field("BackgroundImage", &LeaderboardEntry::BackgroundImage)
                    .Field("PlayerLevelIconDisplayer", &LeaderboardEntry::PlayerLevelIconDisplayer)
                    .Field("PlayFabId", &LeaderboardEntry::PlayFabId)
                    .Field("PlayerName", &LeaderboardEntry::PlayerName)
                    .Field("Weekly", &LeaderboardEntry::Weekly)
                    .Method("SetLocalPlayer", &LeaderboardEntry::SetLocalPlayer)
                    .Method("SetNotLocalPlayer", &LeaderboardEntry::SetNotLocalPlayer)
                    .Method("GetDetails", &LeaderboardEntry::GetDetails);
            });
    return type;
}

void LeaderboardEntry::OnCreate() {
    engine::Button* button = GetGameObject().GetComponent<engine::Button>();
    if (!button)
        return;
    // Subscribed at creation and not on each fill, which would stack up handlers on a reused row.
    // The handle is checked at click time in case the row is gone.
    button->OnClick.Subscribe([self = engine::Handle<LeaderboardEntry>(this)] {
        if (LeaderboardEntry* entry = self.Get())
            entry->GetDetails();
    });
}

void LeaderboardEntry::SetLocalPlayer() {
    SetBackground(Utility::Constants::QUARN_COLOR);
}

// A reused row keeps its last colour, so other players' rows need this call too.
void LeaderboardEntry::SetNotLocalPlayer() {
    SetBackground(NOT_LOCAL_PLAYER_COLOR);
}

void LeaderboardEntry::SetBackground(const engine::Color& color) {
    if (engine::Image* background = BackgroundImage.Get())
        background->SetColor(color);
}

void LeaderboardEntry::GetDetails() {
    if (OnClickDetails)
        OnClickDetails(PlayFabId, PlayerName, Weekly);
}

}  // namespace QuarnSoftware::Dunmarch::UI
