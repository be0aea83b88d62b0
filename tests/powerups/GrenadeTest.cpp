// The grenade power-up: the throw, the explosion on anything but the player, double damage, the boost
// and the damage reset when it returns to its pool.
#include "powerups/Grenade.h"

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/AttackablePlayer.h"
#include "player/SimpleThirdPersonMove.h"
#include "powerups/PlayerPowerupManager.h"
#include "tests/powerups/PowerupEffectFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Powerups::Grenade;

// Where a throw along `forward` from a body at `at` starts (the template's ForceOffset).
engine::Vec3 ThrowStart(const engine::Vec3& at, const engine::Vec3& forward) {
    // The first offset follows the facing, but the second is added in world axes and does not turn
    // with it. From (0, 1, 0) facing +X the start is (1.25, 0.75, 0); facing -Z it is (-0.25,
    // 0.75, -1.5).
    return at + forward * 1.5f + engine::Vec3(-0.25f, -0.25f, 0);
}

// A grenade taken from its pool falls for one physics step before its start throws it.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 0.01f) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "axis " << axis;
}

class GrenadeTest : public PowerupEffectFixture {
protected:
    void SetUp() override {
        PowerupEffectFixture::SetUp();
        floorCollider = MakeWall({0, -0.5f, 0}, {60, 1, 60}, "Floor").GetComponent<engine::Collider>();
        bodyCollider = &body().AddComponent<engine::CapsuleCollider>();
        body().AddComponent<engine::Rigidbody>().IsKinematic = true;
        body().AddComponent<AttackablePlayer>().Health = player->Health;
        // Facing +X.
        body().GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    }

    // The limit is simulated seconds and keeps a grenade that never goes off from looping forever.
    // Running out of time is not reported here, so a caller that needs the explosion must check
    // the active flag afterwards.
    void RunUntilInactive(const Grenade& grenade, float limit = 3) {
        const float end = Now() + limit;
        while (grenade.GetGameObject().ActiveSelf() && Now() < end)
            world.Step(kStep);
    }

    // This initializer runs while the fixture is constructed, before SetUp has made a player. The
    // pool holds one grenade, so each take after a return hands out the same object with whatever
    // state the last use left.
    engine::ObjectPool& pool = PoolOf("Grenade");
    engine::Collider* floorCollider = nullptr;
    engine::Collider* bodyCollider = nullptr;
};

// The near enemy stands on the line of the throw and the far one is 20 m to its side, so only the
// blast radius decides who is hit. The first position check comes after one frame, while the
// grenade is still where the throw placed it.
TEST_F(GrenadeTest, ThrownForwardItExplodesWhereItLandsAndDamagesTheEnemiesAround) {
    FakeEnemy& near = MakeEnemy({6.5f, 0.5f, 0});
    FakeEnemy& far = MakeEnemy({6.5f, 0.5f, 20});
    Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
    StepFrames(1);
    ExpectNear(grenade.GetTransform().Position(), ThrowStart({0, 1, 0}, {1, 0, 0}));
    RunUntilInactive(grenade);
    ASSERT_FALSE(grenade.GetGameObject().ActiveSelf());
    engine::GameObject* explosion = grenade.ExplosionParticleSystem.Get();
    ASSERT_NE(explosion, nullptr);
    const engine::Vec3 at = explosion->GetTransform().Position();
    EXPECT_GT(at.x, 3.0f) << "thrown along the body's facing";
    EXPECT_NEAR(at.z, 0.0f, 0.5f);
    EXPECT_LT(at.y, 1.0f);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0].damage, 150);
    EXPECT_EQ(near.hits[0].playerId, "player-1");
    EXPECT_TRUE(far.hits.empty()) << "20 m away is outside the 10 m radius";
    EXPECT_EQ(pool.FreeCount(), 1) << "back in its pool";
}

// The trigger hook is called directly, so the result does not depend on the flight. The player's
// collider has to come first: the floor sets the grenade off, and after that nothing could show
// that the player had been ignored.
TEST_F(GrenadeTest, OnlySomethingOtherThanThePlayerSetsItOff) {
    Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
    StepFrames(1);
    grenade.OnTriggerEntered(*bodyCollider);
    EXPECT_TRUE(grenade.GetGameObject().ActiveSelf());
    EXPECT_FALSE(grenade.ExplosionParticleSystem);
    grenade.OnTriggerEntered(*floorCollider);
    EXPECT_FALSE(grenade.GetGameObject().ActiveSelf());
    EXPECT_TRUE(grenade.ExplosionParticleSystem);
}

// The factors multiply: 150 x 2 x 2 = 600 with both. The closing plain case must fall back to 150,
// which shows that neither factor outlives its use.
TEST_F(GrenadeTest, DoubleDamageAndScalingApplyToOneUseOnly) {
    struct Case {
        const char* name;
        int scale;
        bool doubleDamage;
        int expected;
    };
    const Case cases[] = {
        {"plain", 1, false, 150}, {"difficulty scaled", 2, false, 300}, {"under double damage", 1, true, 300},
        {"both", 2, true, 600},   {"plain again", 1, false, 150},
    };
    // All cases share the one pooled grenade, so a missing reset would add up. The 300 left by the
    // scaled case would turn the next case's 300 into 600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
        grenade.Damage *= c.scale;
        if (c.doubleDamage)
            manager().PickupDoubleDamage(1, MakeEffect());
        // The throw moves the grenade during this frame, so the enemy can be placed 1 m from it
        // only afterwards.
        StepFrames(1);
        FakeEnemy& enemy = MakeEnemy(grenade.GetTransform().Position() + engine::Vec3(0, 0, 1));
        grenade.OnTriggerEntered(*floorCollider);
        EXPECT_EQ(enemy.TotalDamage(), c.expected);
        EXPECT_EQ(grenade.Damage, grenade.InitialDamage) << "reset on its way back to the pool";
        world.Destroy(enemy.GetGameObject());
        // This outlasts the 1 s of double damage, so the next case starts without it.
        StepFor(1.1f);
    }
}

// The flag has to be set before the grenade is taken. No frame runs in between, so the larger
// radii are already in place when the pool hands it out, and the damage stays at 150.
TEST_F(GrenadeTest, ABoostDoublesItsReach) {
    Game().UserData.Grenade_Boosted = true;
    Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
    EXPECT_FLOAT_EQ(grenade.Radius, 20);
    EXPECT_FLOAT_EQ(grenade.MaxDamageRadius, 6);
    EXPECT_EQ(grenade.Damage, 150);
}

TEST_F(GrenadeTest, WithoutAnExplosionEffectItLogsAndStaysInFlight) {
    // The callback runs before any hook, so the grenade never sees a prefab. It also sets the
    // position, which a pool would otherwise have done.
    Grenade& grenade = MakeEffect<Grenade>("Grenade", true, [](Grenade& g) {
        g.ExplosionParticleSystemPrefab.clear();
        g.GetTransform().SetPosition({0, 1, 0});
    });
    StepFrames(1);
    FakeEnemy& enemy = MakeEnemy(grenade.GetTransform().Position());
    grenade.OnTriggerEntered(*floorCollider);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Unable to get object from pool: null"), 1u);
    EXPECT_TRUE(grenade.GetGameObject().ActiveSelf());
    EXPECT_TRUE(enemy.hits.empty());
}

// The ten frames let the first throw build up motion that the second must not inherit. On reuse
// the throw happens as the object is enabled, so the start position is compared exactly and
// without a step, unlike the first use, which needs a frame.
TEST_F(GrenadeTest, TakenAgainFromItsPoolItIsThrownAgainFromRest) {
    Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
    StepFrames(10);
    grenade.OnTriggerEntered(*floorCollider);
    ASSERT_FALSE(grenade.GetGameObject().ActiveSelf());
    const engine::Vec3 elsewhere{5, 1, 5};
    Grenade& again = TakeFromPool<Grenade>(pool, elsewhere);
    ASSERT_EQ(&again, &grenade);
    EXPECT_EQ(grenade.GetTransform().Position(), ThrowStart(elsewhere, {1, 0, 0})) << "thrown when enabled";
    StepFrames(2);
    const engine::Vec3 velocity = grenade.RigidBody->Velocity();
    EXPECT_GT(velocity.x, 1.0f);
    EXPECT_GT(velocity.y, 1.0f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f) << "no velocity left from the first throw";
}

// The player's body faces +X while the aim body is turned to face -Z, so the expected start can
// only come from the movement's controller.
TEST_F(GrenadeTest, TheThrowFollowsTheKeyboardMovementsBodyWhenThereIsOne) {
    engine::GameObject& aim = world.CreateGameObject("Aim");
    aim.GetTransform().SetRotation(engine::math::Euler(0, 180, 0));
    auto& aimBody = aim.AddComponent<engine::Rigidbody>();
    aimBody.IsKinematic = true;
    engine::GameObject& mover = world.CreateGameObject("Mover");
    mover.SetActive(false);
    auto& movement = mover.AddComponent<ThirdPersonControllers::SimpleThirdPersonMove>();
    movement.Controller = &aimBody;
    player->Movement = &movement;
    Grenade& grenade = TakeFromPool<Grenade>(pool, {0, 1, 0});
    StepFrames(1);
    ExpectNear(grenade.GetTransform().Position(), ThrowStart({0, 1, 0}, {0, 0, -1}));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
