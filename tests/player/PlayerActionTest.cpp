// Mounting the equipped gun from the player's template, the missing-gun path and firing.
#include "player/PlayerAction.h"

#include <gtest/gtest.h>

#include "player/Player.h"
#include "player/PlayerGunIK.h"
#include "player/PlayerObject.h"
#include "player/SimpleThirdPersonMove.h"
#include "tests/weapons/ArsenalFixture.h"
#include "weapons/Gun.h"
#include "weapons/GunVariants.h"
#include "weapons/PlayerGunSelector.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Instantiates the player template with its gun, or builds a player by hand whose gun cannot be
// found, and checks what PlayerAction makes of it. In the good case the gun is mounted under the
// body and linked back to the player, and Fire takes bullets from the gun's pool. In the bad case
// the action logs an error, asks for a scene load and switches itself and the movement scheme off.
class PlayerActionTest : public ArsenalFixture {
protected:
    Player& SpawnPlayerTemplate() {
        engine::Template source = world.Assets().LoadTemplate("Templates/Player");
        EXPECT_TRUE(source);
        engine::GameObject* root = world.Instantiate(source);
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<Player>();
    }
};

TEST_F(PlayerActionTest, MountsTheEquippedGunOnTheBody) {
    Player& player = SpawnPlayerTemplate();
    PlayerAction& action = *player.Action;
    ASSERT_TRUE(action.HasGun());
    Guns::Gun& gun = *action.PlayerGun;
    EXPECT_NE(dynamic_cast<Guns::Glock*>(&gun), nullptr);
    EXPECT_EQ(gun.GetGameObject().Name(), "Glock");
    EXPECT_EQ(gun.GetTransform().Parent(), &player.PlayerObject->GetTransform());
    EXPECT_EQ(gun.FiringPlayer.Get(), &player);
    ASSERT_NE(gun.Configuration, nullptr);
    EXPECT_EQ(gun.Configuration->Name, "Glock");
    EXPECT_FLOAT_EQ(action.YOffset.y, 0.9f);
    PlayerGunIK& ik = *action.PlayerGunIK;
    EXPECT_TRUE(ik.LeftHandPoint && ik.RightHandPoint && ik.LeftElbowPoint && ik.RightElbowPoint);
    EXPECT_EQ(player.PlayerObject->GetComponent<PlayerObject>()->Player.Get(), &player);
    // The mount is checked before any frame runs. These two frames then give starts and updates a
    // chance to log, and a single entry of any level fails the test.
    StepFrames(2);
    for (const auto& entry : log.Entries())
        ADD_FAILURE() << "logged: " << entry.message;
}

TEST_F(PlayerActionTest, FiringFromTheActionLaunchesABulletUnlessPaused) {
    Player& player = SpawnPlayerTemplate();
    StepUntil(1.0f);
    Guns::Gun& gun = *player.Action->PlayerGun;
    // Total minus free gives the bullets in flight, so a shot counts as 1 whether the pool makes a
    // new bullet or reuses one.
    auto bulletsOut = [&] { return gun.BulletPool->TotalCount() - gun.BulletPool->FreeCount(); };
    // The paused shot comes first, while no bullet is out, so a count of 0 shows that Fire did
    // nothing.
    Game().IsPaused = true;
    player.Action->Fire();
    EXPECT_EQ(bulletsOut(), 0);
    Game().IsPaused = false;
    player.Action->Fire();
    EXPECT_EQ(bulletsOut(), 1);
}

TEST_F(PlayerActionTest, MissingGunTemplateLogsReturnsToTheMenuAndSwitchesInputsOff) {
    ASSERT_TRUE(world.Scenes().LoadRegistry());
    Game().IsDesktop = true;
    input->SetMousePresent(true);
    StepFrames(1);
    Player& player = MakePlayer();
    engine::GameObject& root = player.GetGameObject();
    // Kept inactive while the parts are wired. Waking happens at SetActive(true), and by then the
    // selector, its gun list and the movement scheme must be in place, as the error is expected
    // before any frame is stepped.
    root.SetActive(false);
    auto& selector = root.AddComponent<Guns::PlayerGunSelector>();
    selector.AllGunPrefabs = {"Templates/Guns/Deagle", "Templates/Missing"};
    auto& keyboard = root.AddComponent<ThirdPersonControllers::SimpleThirdPersonMove>();
    player.Movement = &keyboard;
    auto& action = root.AddComponent<PlayerAction>();
    action.FiringPlayer = &player;
    action.GunSelector = &selector;
    player.Action = &action;
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, PlayerAction::NO_GUN_MESSAGE));
    EXPECT_FALSE(action.HasGun());
    EXPECT_FALSE(action.Enabled());
    EXPECT_FALSE(keyboard.Enabled());
    EXPECT_TRUE(world.Scenes().HasPendingLoad());
    // Without a gun, both a direct call and a held mouse button have to pass without touching the
    // missing gun.
    action.Fire();
    input->SetMouseButton(0, true);
    StepFrames(2);
    // Two frames may or may not be enough to finish the load, so either the menu or a load still
    // under way is accepted.
    EXPECT_TRUE(world.Scenes().ActiveScene().Name() == "MainMenu" || world.Scenes().HasPendingLoad());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
