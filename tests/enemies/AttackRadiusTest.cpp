/*
 * Times enemy attacks on a player that records the damage and moment of its hits in Taken and At.
 * Melee tests either place the player in reach or hand its collider to the radius themselves,
 * which fixes the moment of contact. Ranged tests let the enemy see and shoot by itself, while the
 * bullet tests take a bullet from the pool and fire it without an enemy. Since a spawned enemy's
 * radius comes on after 4 s, tests of its attacks first step past that time.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/AttackRadius.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ExplodeOnDeathAction.h"
#include "enemies/RangeAttackRadius.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class AttackRadiusTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
        MakeRegistry();
    }
    engine::Collider& BodyOf(RecordingPlayer& player) {
        return *player.GetGameObject().GetComponent<engine::Collider>();
    }
    // Holds references, so unpacking it with auto [player, radius] names the live objects and not
    // copies. The player must be part of it because its collider is what the tests pass to the
    // radius.
    struct Melee {
        RecordingPlayer& player;
        AI::AttackRadius& radius;
    };
    // A melee enemy attacking every 0.5 s whose radius is on, and a player out of its reach whose
    // contacts the tests hand to the radius themselves.
    Melee MeleeWithPlayerOutOfReach() {
        RecordingPlayer& player = MakePlayer({10, 0, 0});
        AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, nullptr);
        enemy.AttackRate = 0.5f;
        // Just past the 4 s after which the radius comes on. The check below stops a disabled
        // radius from going unnoticed.
        StepTo(4.1f);
        EXPECT_TRUE(enemy.AttackRadius->Enabled());
        return {player, *enemy.AttackRadius};
    }
};

TEST_F(AttackRadiusTest, AMeleeEnemyHitsAPlayerInReachEveryAttackRate) {
    RecordingPlayer& player = MakePlayer({1.2f, 0, 0});
    AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, &player.GetGameObject());
    StepTo(3.9f);
    EXPECT_TRUE(player.Taken.empty()) << "the radius comes on 4 s after the spawn";
    // With an attack rate of 1.5 s the hits fall at about 4.0, 5.5, 7.0 and 8.5 s, so four fit
    // before 8.6 s.
    StepTo(8.6f);
    ASSERT_EQ(player.Taken.size(), 4u);
    for (int damage : player.Taken)
        EXPECT_EQ(damage, enemy.Damage);
    EXPECT_NEAR(player.At[0], 4.0f, 0.05f);
    for (std::size_t i = 1; i < player.At.size(); ++i)
        EXPECT_NEAR(player.At[i] - player.At[i - 1], enemy.AttackRate, 0.03f);
}

TEST_F(AttackRadiusTest, EnteringDuringTheCoolDownAttacksWhenItEnds) {
    auto [player, radius] = MeleeWithPlayerOutOfReach();
    // An attack 0.2 s ago at a rate of 0.5 s leaves 0.3 s of cool-down. The checks at 0.26 s and
    // 0.34 s enclose that moment.
    radius.LastAttackTime = Now() - 0.2f;
    const float entered = Now();

    radius.OnTriggerEntered(BodyOf(player));
    // During the cool-down the entry doesn't attack; it leaves a delayed call under this name.
    EXPECT_TRUE(radius.IsInvoking("TryAttack"));
    StepTo(entered + 0.26f);
    EXPECT_TRUE(player.Taken.empty());
    StepTo(entered + 0.34f);
    ASSERT_EQ(player.Taken.size(), 1u);
    EXPECT_NEAR(player.At[0] - entered, 0.3f, 0.021f);
}

TEST_F(AttackRadiusTest, RepeatedTriesKeepOnePendingCallAndOneAttackLoop) {
    auto [player, radius] = MeleeWithPlayerOutOfReach();
    radius.LastAttackTime = Now() - 0.2f;
    const float entered = Now();
    // All five entries fall into the same cool-down. If each left its own delayed call, the player
    // would be hit several times at 0.3 s.
    for (int i = 0; i < 5; ++i)
        radius.OnTriggerEntered(BodyOf(player));
    StepTo(entered + 0.34f);
    ASSERT_EQ(player.Taken.size(), 1u);
    // Entering again while the loop runs starts no second loop.
    for (int i = 0; i < 5; ++i) {
        radius.OnTriggerEntered(BodyOf(player));
        Step();
    }
    // One loop hits at 0.3, 0.8 and 1.3 s after the entry, three times in all. A second loop would
    // add hits to these.
    StepTo(entered + 1.34f);
    EXPECT_EQ(player.Taken.size(), 3u);
}

TEST_F(AttackRadiusTest, APauseDuringTheCoolDownPushesTheNextAttack) {
    RecordingPlayer& player = MakePlayer({1.2f, 0, 0});
    AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, &player.GetGameObject());
    StepTo(4.3f);
    ASSERT_EQ(player.Taken.size(), 1u);
    const float firstAttack = player.At[0];
    AI::AttackRadius& radius = *enemy.AttackRadius;

    // The test sets the game's flag and calls the radius's own pause and resume hooks by hand, in
    // the same order on both sides.
    Game().IsPaused = true;
    radius.OnPause();
    StepTo(Now() + 3);
    Game().IsPaused = false;
    radius.OnResume();
    // The next hit is due at 1.5 + 3 = 4.5 s after the first, so 4.4 s is too early and 4.6 s late
    // enough. Without the shift, the cool-down would have run out during the pause.
    StepTo(firstAttack + 4.4f);
    EXPECT_EQ(player.Taken.size(), 1u) << "the 1.5 s cool-down plus the 3 s pause have not passed";
    StepTo(firstAttack + 4.6f);
    ASSERT_EQ(player.Taken.size(), 2u);
    EXPECT_NEAR(player.At[1] - firstAttack, 4.5f, 0.05f);
}

TEST_F(AttackRadiusTest, LeavingTheRadiusStopsTheAttack) {
    auto [player, radius] = MeleeWithPlayerOutOfReach();
    radius.OnTriggerEntered(BodyOf(player));
    StepTo(Now() + 0.1f);
    ASSERT_EQ(player.Taken.size(), 1u);
    radius.OnTriggerExited(BodyOf(player));
    EXPECT_FALSE(radius.IsAttacking);
    EXPECT_FALSE(radius.AttackableObject);
    // Two seconds are four attack intervals, so a loop that was still running would show up.
    StepTo(Now() + 2);
    EXPECT_EQ(player.Taken.size(), 1u);
}

TEST_F(AttackRadiusTest, ARangedEnemyShootsAPlayerItSees) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    Step(2);
    AI::Enemy& enemy = Spawn("Ranged Enemy", {0, 0, 6}, &player.GetGameObject());
    enemy.Agent->Speed = 0;  // stands where it is: only the attack is under test
    StepTo(6);
    ASSERT_FALSE(player.Taken.empty());
    EXPECT_EQ(player.Taken[0], enemy.Damage);
    EXPECT_GT(player.At[0], 4.0f) << "the radius comes on 4 s after the spawn";
    EXPECT_TRUE(engine::ObjectPool::Find(world, "Enemy Bullet Pool"));
}

TEST_F(AttackRadiusTest, ARangedEnemyBehindAWallDoesNotShoot) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    // Halfway between the player at z = 0 and the enemy at z = 6, across the line of fire.
    BuildWall({0, 1, 3}, {4, 2, 0.5f});
    Step(2);
    AI::Enemy& enemy = Spawn("Ranged Enemy", {0, 0, 6}, &player.GetGameObject());
    enemy.Agent->Speed = 0;
    StepTo(7);
    EXPECT_TRUE(player.Taken.empty());
    engine::ObjectPool* bullets = engine::ObjectPool::Find(world, "Enemy Bullet Pool");
    // The pool must exist although nothing was shot, so the bullets are not created by the first
    // shot.
    ASSERT_TRUE(bullets);
    EXPECT_EQ(bullets->FreeCount(), bullets->TotalCount()) << "no bullet was fired";
}

TEST_F(AttackRadiusTest, AnExplodingEnemyBlastsTwoAndAHalfTimesItsDamage) {
    struct Case {
        int damage;
        int blast;
    };
    // 7 x 2.5 is 17.5 and becomes 18, 6 gives exactly 15, and zero damage gives no blast.
    const Case cases[] = {{7, 18}, {6, 15}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        AI::ExplodeOnDeathAction action;
        action.SetupDamage(c.damage);
        EXPECT_EQ(action.Damage, c.blast);
    }
}

TEST_F(AttackRadiusTest, TheSlowEnemyExplodesAfterItsDeathOnAPlayerNearby) {
    RecordingPlayer& near = MakePlayer({2, 0, 0});
    AI::Enemy& enemy = Spawn("Slow Enemy", {0, 0, 0}, nullptr);
    auto* action = enemy.GetGameObject().GetComponent<AI::ExplodeOnDeathAction>();
    ASSERT_TRUE(action);
    action->SetupDamage(enemy.Damage);
    Step();
    enemy.TakeDamage(1000, "p1");
    const float died = Now();
    // The blast doesn't come with the death itself but between 0.7 and 0.8 s later. The 15 below
    // is the enemy's damage of 6 times 2.5.
    StepTo(died + 0.7f);
    EXPECT_TRUE(near.Taken.empty());
    StepTo(died + 0.8f);
    EXPECT_EQ(near.Taken, std::vector<int>{15});
}

class EnemyBulletTest : public AttackRadiusTest {
protected:
    // Takes a bullet from the pool under the same name the ranged enemies use, already placed and
    // turned towards the target. The damage is set for each shot because the pool hands the same
    // bullets out again, and Spawn starts the flight last.
    AI::EnemyBullet& Fire(const engine::Vec3& from, const engine::Vec3& towards, int damage) {
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
            world, "Enemy Bullet Pool", world.Assets().LoadTemplate("Templates/Enemies/Enemy Bullet"),
            {.size = 3});
        engine::GameObject* object = pool.NextFree(from, engine::math::LookRotation(towards - from));
        auto& bullet = *object->GetComponent<AI::EnemyBullet>();
        bullet.Damage = damage;
        bullet.Spawn();
        return bullet;
    }
};

TEST_F(EnemyBulletTest, ABulletHitsThePlayerOnceAndGoesBackToItsPool) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    Step();
    AI::EnemyBullet& bullet = Fire({0, 1, 6}, {0, 1, 0}, 9);
    StepTo(1);
    // Comparing the whole vector also proves that the bullet hit just once.
    EXPECT_EQ(player.Taken, std::vector<int>{9});
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_TRUE(engine::ObjectPool::Find(world, "Player Blood Pool"));
}

TEST_F(EnemyBulletTest, AWallStopsABullet) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    BuildWall({0, 1, 3}, {4, 2, 0.5f});
    Step();
    AI::EnemyBullet& bullet = Fire({0, 1, 6}, {0, 1, 0}, 9);
    StepTo(1);
    EXPECT_TRUE(player.Taken.empty());
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
}

TEST_F(EnemyBulletTest, APausedBulletStandsStillButStillExpires) {
    Step();
    AI::EnemyBullet& bullet = Fire({0, 1, 0}, {0, 1, 10}, 9);
    const float fired = Now();
    Game().IsPaused = true;
    // The held position is read after two paused frames, so it is compared with a bullet that has
    // already stopped.
    Step(2);
    const engine::Vec3 held = bullet.GetTransform().Position();
    StepTo(fired + 4.9f);
    EXPECT_LT(engine::math::Distance(bullet.GetTransform().Position(), held), 1e-3f);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    // The lifetime of about 5 s goes on during the pause: the bullet is still active at 4.9 s and
    // gone at 5.05 s without having moved.
    StepTo(fired + 5.05f);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
