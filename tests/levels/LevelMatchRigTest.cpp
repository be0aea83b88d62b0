// The match rig of each arena as shipped: the round controller reaches the end-of-match screen, the
// extra-life offer, the power-ups, the pickups and the bosses, and the screen comes up at a defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Pauser.h"
#include "core/SimpleProgressBar.h"
#include "enemies/AliveEnemyManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/RoundSpawner.h"
#include "match/hud/AlertManager.h"
#include "match/hud/EndMatchController.h"
#include "match/hud/EndScreenRoles.h"
#include "match/hud/LevelUpReward.h"
#include "match/hud/UsePowerupUI.h"
#include "online/store/OptInAdModal.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "powerups/PowerupManager.h"
#include "powerups/PowerupRoundSource.h"
#include "ui_toolkit/Page.h"

namespace levels_test {
namespace {

using Constants = QuarnSoftware::Dunmarch::Utility::Constants;
using QuarnSoftware::Dunmarch::RoundSpawner;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;
namespace UI = QuarnSoftware::Dunmarch::UI;

class LevelMatchRigTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        GlobalGameVariables::ResetInstance();
        // A loadout of two power-ups: only theirs may reach the match.
        GlobalGameVariables::Instance().UserData.Grenade_Equipped = true;
        GlobalGameVariables::Instance().UserData.Health_Equipped = true;
        level = std::make_unique<LevelWorld>(GetParam());
        ASSERT_TRUE(level->loaded);
        level->Step(2);
        round = level->world.FindObjectOfType<RoundSpawner>();
        ASSERT_NE(round, nullptr);
    }
    void TearDown() override {
        level.reset();
        GlobalGameVariables::ResetInstance();
    }

    UI::EndMatchController* Screen() const {
        return dynamic_cast<UI::EndMatchController*>(round->EndMatchController.Get());
    }

    std::unique_ptr<LevelWorld> level;
    RoundSpawner* round = nullptr;
};

TEST_P(LevelMatchRigTest, TheRoundControllerReachesEveryPieceOfTheMatch) {
    UI::EndMatchController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Spawner.Get(), round);
    EXPECT_NE(screen->Pauser.Get(), nullptr);
    EXPECT_EQ(screen->Pauser.Get(), round->Pauser.Get());
    EXPECT_NE(screen->ProgressIndicator.Get(), nullptr);
    EXPECT_NE(screen->RewardsNotification.Get(), nullptr);
    EXPECT_NE(screen->Services.Get(), nullptr);
    EXPECT_NE(dynamic_cast<UI::AroundPlayerLeaderboard*>(screen->LeaderboardModal.Get()), nullptr);

    auto* offer = dynamic_cast<UI::IAP::OptInAdModal*>(round->OptInAdModal.Get());
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->VideoAdPlayer.Get(), nullptr);
    EXPECT_NE(round->HealthSpawner.Get(), nullptr);
    ASSERT_NE(round->Spawner.Get(), nullptr);
    EXPECT_NE(round->Spawner->BossSpawner.Get(), nullptr);

    auto* player = level->world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->PowerupManager.Get(), nullptr);
    EXPECT_NE(player->PowerupManager->RoundSpawner.Get(), nullptr);
}

TEST_P(LevelMatchRigTest, OnlyTheLoadoutsPowerupsGetPoolsAndButtons) {
    QuarnSoftware::Dunmarch::Powerups::PowerupManager* manager = round->PowerupManager.Get();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> kept;
    for (const auto& holder : manager->Powerups)
        kept.push_back(holder.Powerup ? holder.Powerup->Name : "(none)");
    EXPECT_EQ(kept, (std::vector<std::string>{"Health", "Grenade"}));
    EXPECT_EQ(manager->Pools.size(), 2u);
    std::vector<std::string> buttons;
    for (UI::UsePowerupUI* button : level->world.FindObjectsOfType<UI::UsePowerupUI>())
        buttons.push_back(button->PowerupName);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Grenade", "Health"}));
    for (UI::AlertManager* alerts : level->world.FindObjectsOfType<UI::AlertManager>())
        EXPECT_EQ(alerts->PowerupManager.Get(), manager);
}

// Without a backend session every upload attempt is refused: the screen still comes up, titled,
// and ends with the failure of its last attempt.
TEST_P(LevelMatchRigTest, ADefeatBringsUpTheEndScreen) {
    UI::EndMatchController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Canvas.Get(), nullptr);
    EXPECT_FALSE(screen->Canvas->Enabled());
    round->EndGame();
    level->Step(2);
    EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(screen->Canvas->Enabled());
    ASSERT_NE(screen->TitleText.Get(), nullptr);
    EXPECT_EQ(screen->TitleText->GetText(), "Game Over");
    EXPECT_TRUE(GlobalGameVariables::Instance().IsPaused);
    ASSERT_NE(screen->FinalUploadAnswer(), nullptr);
    EXPECT_FALSE(screen->FinalUploadAnswer()->IsSuccess);
}

INSTANTIATE_TEST_SUITE_P(Arenas, LevelMatchRigTest,
                         ::testing::Values(Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY,
                                           Constants::LEVEL_CHICAGO));

}  // namespace
}  // namespace levels_test
