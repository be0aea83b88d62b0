#pragma once
// One pooled row of a leaderboard: rank, score and name, the GP the rank earns with its tier
// picture, the player's level badge, and a background that marks the local player. The row goes
// back to its pool when it is deactivated. Its button (GetDetails) asks for the row's loadout.

#include <functional>
#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/PlayerLevelIconDisplayer.h"

namespace QuarnSoftware::Dunmarch::UI {

class LeaderboardEntry : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(LeaderboardEntry)
public:
    using ClickDetails =
        std::function<void(const std::string& PlayFabId, const std::string& PlayerName, bool Weekly)>;

    // Score, then display name.
    static constexpr const char* LEADERBOARD_ENTRY_FORMAT = "{0} - {1}";
    static constexpr engine::Color NOT_LOCAL_PLAYER_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Handle<engine::Text> RankText;
    engine::Handle<engine::Text> ScoreAndNameText;
    engine::Handle<engine::Text> RewardText;
    engine::Handle<engine::Image> RewardImage;
    engine::Handle<engine::Image> BackgroundImage;
    engine::Handle<UI::PlayerLevelIconDisplayer> PlayerLevelIconDisplayer;
    std::string PlayFabId;
    std::string PlayerName;
    bool Weekly = false;
    // Empty: the row's button does nothing.
    ClickDetails OnClickDetails;

    void SetLocalPlayer();
    void SetNotLocalPlayer();
    void GetDetails();

protected:
    // Clicks of the button on the row's own object reach GetDetails.
    void OnCreate() override;

private:
    void SetBackground(const engine::Color& color);
};

}  // namespace QuarnSoftware::Dunmarch::UI
