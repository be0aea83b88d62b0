// The bot in small arenas: a player of the game's template, still enemies where put, walls.
#include "app/dunmarch/BotPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BotWorld.h"
#include "enemies/AttackRadius.h"
#include "player/PlayerAction.h"
#include "weapons/Gun.h"

namespace dunmarch_app::testing {
namespace {

using bot::BotPlayer;
using bot::Planar;

class BotPlayerTest : public BotWorld {
protected:
    // Frames of thinking, each before its frame as in a bot run.
    void Play(BotPlayer& bot, int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.Think(world);
            Step();
        }
    }

    float GunLastFired(Player& player) { return player.Action->PlayerGun->LastFireTime; }

    float AimError(Player& player, const engine::Vec3& at) {
        return bot::AimErrorDegrees(bot::Flatten(Body(player).Forward()),
                                    bot::Flatten(at - Body(player).Position()));
    }
};

TEST_F(BotPlayerTest, ShootsAtAnEnemyInSightAlongALineThatMeetsIt) {
    Player& player = MakePlayer();
    const Planar enemy(9, 0);
    MakeEnemy({enemy.x, 1, enemy.y});
    BotPlayer bot(*input, InputMap());
    int shots = 0;
    float worstMiss = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float fired = GunLastFired(player);
        bot.Think(world);
        Step();
        if (GunLastFired(player) == fired)
            continue;
        // The bullets leave from the gun, beside the body, along the body's facing.
        ++shots;
        const Planar muzzle = bot::Flatten(player.Action->PlayerGun->GetTransform().Position());
        const Planar facing = bot::Flatten(Body(player).Forward());
        const Planar toEnemy = enemy - muzzle;
        worstMiss = std::max(worstMiss, std::abs(facing.x * toEnemy.y - facing.y * toEnemy.x));
    }
    EXPECT_GE(shots, 3);
    EXPECT_GE(bot.FirePresses(), 1);
    EXPECT_LT(worstMiss, 0.65f) << "the line of fire passes the enemy by";
}

TEST_F(BotPlayerTest, HitsAStillEnemyOnceItCanBeHit) {
    MakePlayer();
    Enemy& enemy = MakeEnemy({3, 1, 7});
    // Bullets test the "Enemies" layer and end at the first collider they meet; the attack-radius
    // trigger around the enemy must not be that collider.
    enemy.AttackRadius->GetGameObject().SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    BotPlayer bot(*input, InputMap());
    Play(bot, 60 * 8);  // its collider comes on 4 s after it appeared
    EXPECT_LT(enemy.CurrentHealth, static_cast<float>(enemy.Health())) << "fired " << bot.FirePresses();
}

TEST_F(BotPlayerTest, AimsAtTheNearestVisibleEnemyNotTheNearestHiddenOne) {
    Player& player = MakePlayer();
    // A wall between the player and the nearer enemy, to the right; the farther one stands in the open.
    MakeBox({4, 1.25f, 0}, {1, 2.5f, 6}, "Default");
    MakeEnemy({7, 1, 0});
    MakeEnemy({0, 1, -11});
    BotPlayer bot(*input, InputMap());
    Play(bot, 180);
    EXPECT_LT(AimError(player, {0, 1, -11}), 10.0f);
    EXPECT_GE(bot.FirePresses(), 1);
}

TEST_F(BotPlayerTest, DoesNotShootAtAnEnemyBehindScenery) {
    struct Case {
        const char* layer;
    };
    for (const Case& c : {Case{"Default"}, Case{"GOTerrain"}}) {
        SCOPED_TRACE(c.layer);
        Player& player = MakePlayer({0, 0, 20 * (c.layer[0] == 'G')});
        const engine::Vec3 feet = Body(player).Position() - engine::Vec3(0, 1, 0);
        MakeBox(feet + engine::Vec3(4, 1.25f, 0), {1, 2.5f, 8}, c.layer);
        MakeEnemy(feet + engine::Vec3(8, 1, 0));
        BotPlayer bot(*input, InputMap());
        Play(bot, 120);
        EXPECT_EQ(bot.FirePresses(), 0);
        world.Destroy(player.GetGameObject());
        Step();
    }
}

TEST_F(BotPlayerTest, KeepsItsDistanceFromAnEnemyTooClose) {
    Player& player = MakePlayer();
    const engine::Vec3 enemy{0, 1, 2.5f};
    MakeEnemy(enemy);
    BotPlayer bot(*input, InputMap());
    Play(bot, 120);
    EXPECT_GT(glm::distance(bot::Flatten(Body(player).Position()), bot::Flatten(enemy)), 6.0f);
}

TEST_F(BotPlayerTest, SlipsOutThroughTheGapWhenEnemiesCloseIn) {
    Player& player = MakePlayer();
    // Enemies ahead, right and behind, and a wall beyond the open left side at 5 m.
    const engine::Vec3 enemies[] = {{0, 1, 3}, {3, 1, 0}, {0, 1, -3}};
    for (const engine::Vec3& at : enemies)
        MakeEnemy(at);
    MakeBox({-5.5f, 1.25f, 0}, {1, 2.5f, 20}, "Default");
    BotPlayer bot(*input, InputMap());
    Play(bot, 90);
    const Planar at = bot::Flatten(Body(player).Position());
    for (const engine::Vec3& enemy : enemies)
        EXPECT_GT(glm::distance(at, bot::Flatten(enemy)), 4.0f);
    EXPECT_LT(at.x, -1.0f) << "left through the gap";
}

TEST_F(BotPlayerTest, WalksAroundAWallOnItsWayToAFarEnemy) {
    Player& player = MakePlayer();
    // A wide wall straight ahead between the player and an enemy 30 m away: walking straight on
    // would leave the bot pressed against it.
    MakeBox({0, 1.25f, 4}, {12, 2.5f, 1}, "Default");
    MakeEnemy({0, 1, 34});
    BotPlayer bot(*input, InputMap());
    Play(bot, 600);
    EXPECT_GT(Body(player).Position().z, 6.0f) << "still behind the wall";
}

TEST_F(BotPlayerTest, WithoutAPlayerItReleasesTheGamepad) {
    BotPlayer bot(*input, InputMap());
    input->SetJoystickAxis(0, 5, 1);
    bot.Think(world);
    Step();
    EXPECT_EQ(inputSystem.GetAxis("Controller Fire"), 0);
    EXPECT_EQ(bot.FirePresses(), 0);
}

}  // namespace
}  // namespace dunmarch_app::testing
