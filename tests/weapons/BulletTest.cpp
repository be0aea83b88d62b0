// The bullet's hit model: damage per hit, piercing, falloff, the boss multiplier, explosions where it
// stops and explodable objects.
#include "weapons/Bullet.h"

#include <gtest/gtest.h>

#include "ArsenalFixture.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/ExplodableObject.h"
#include "weapons/GunScriptableObject.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Guns::Bullet;
using Guns::GunScriptableObject;

// A bullet's first physics step comes after its start hook, one frame after its first launch; the
// tests step two frames for a hit right at the muzzle.

std::shared_ptr<GunScriptableObject> MakeGun(int damage) {
    // Both times are far longer than the few frames these tests step, and they are equal. A bullet
    // therefore neither times out nor loses damage with flight time unless a test changes them.
    auto gun = std::make_shared<GunScriptableObject>();
    gun->Damage = damage;
    gun->AutoDestroyTime = 10;
    gun->MaxDamageTime = 10;
    return gun;
}

class BulletTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        // Without gravity bullets fly straight along +Z, so tests can work out where they are from
        // the number of steps.
        physics.SetGravity(engine::Vec3(0));
    }

    // Takes a bullet from a pool and fires it the way a gun would. Damage is passed apart from the
    // gun because the two may differ, as for a headshot.
    Bullet& Launch(std::shared_ptr<GunScriptableObject> gun, int damage, const engine::Vec3& at,
                   Player* shooter = nullptr) {
        // Repeated launches in one test ask for the same pool by name, so a stopped bullet can be
        // used again.
        engine::ObjectPool* pool = Guns::GetOrCreatePrefabPool(world, "Templates/Bullet", 4, "Test Bullets");
        engine::GameObject* object = pool->NextFree(at, engine::math::kIdentity);
        Bullet* bullet = object->GetComponent<Bullet>();
        // The gun, shooter and damage must be set before Spawn, which takes speed and weight from
        // the gun. The gun is shared, so a caller that kept its pointer can still change it after
        // launch.
        bullet->ParentConfiguration = std::move(gun);
        bullet->ShootingPlayer = shooter;
        bullet->Damage = damage;
        bullet->Spawn();
        return *bullet;
    }

    // Keeps the bullet where it is (it is moved by the test, not by its speed).
    static void Hold(Bullet& bullet) { bullet.Rigidbody->SetVelocity(engine::Vec3(0)); }
};

// Mass and velocity are checked without stepping the world, so Spawn itself has to set up the body
// and cannot leave it to the start hook.
TEST_F(BulletTest, FirstLaunchFromAFreshPoolMemberMovesTheBody) {
    auto gun = MakeGun(10);
    gun->BulletSpeed = 35;
    gun->BulletWeight = 2;
    Bullet& bullet = Launch(gun, 10, engine::Vec3(0, 0, -50));
    ASSERT_TRUE(bullet.Rigidbody);
    EXPECT_FLOAT_EQ(bullet.Rigidbody->Mass, 2);
    EXPECT_NEAR(bullet.Rigidbody->Velocity().z, 35, 1e-4);
}

TEST_F(BulletTest, FalloffFromLaunchDamage) {
    struct Case {
        const char* name;
        float autoDestroy, maxDamage, flight;
        int minDamage, expected;
    };
    // Damage scales with the share of the falloff span that is left. For a flight of 0.75 that is
    // (1 - 0.75) / (1 - 0.5) = 0.5, so 20 becomes 10, and a MinDamage of 12 raises it to 12. Past
    // the due time the share is held at 0. When the span is zero or negative there is no falloff
    // and the full 20 applies.
    const Case cases[] = {
        {"full damage before MaxDamageTime", 1, 0.5f, 0.25f, 0, 20},
        {"half the falloff span left", 1, 0.5f, 0.75f, 0, 10},
        {"raised to MinDamage", 1, 0.5f, 0.75f, 12, 12},
        {"no span when MaxDamageTime equals AutoDestroyTime", 1, 1, 0.9f, 0, 20},
        {"no span, a step past the due time", 1, 1, 1.2f, 0, 20},
        {"MaxDamageTime beyond AutoDestroyTime, past due", 1, 1.5f, 2.0f, 0, 20},
        {"past the due time clamps at nothing left", 1, 0.5f, 1.5f, 0, 0},
        {"past the due time still raised to MinDamage", 1, 0.5f, 1.5f, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gun = MakeGun(20);
        gun->AutoDestroyTime = c.autoDestroy;
        gun->MaxDamageTime = c.maxDamage;
        gun->MinDamage = c.minDamage;
        Bullet& bullet = Launch(gun, 20, engine::Vec3(0, 0, -50));
        // Moving the launch time back gives the bullet its age without stepping the clock, so it
        // neither moves nor expires before the check.
        bullet.SpawnTime = Now() - c.flight;
        EXPECT_EQ(bullet.ComputeHitDamage(), c.expected);
        // Hands the bullet back, so that the eight cases do not hold eight members of a pool made
        // for four.
        bullet.DestroyMe();
    }
}

TEST_F(BulletTest, PiercingSequenceAndStop) {
    auto gun = MakeGun(10);
    gun->TargetsToPierce = 2;
    // 0.7 m per step from the origin; the first step comes after the bullet's start.
    FakeEnemy& first = MakeEnemy({0, 0, 0.7f}, 0.2f);
    // The centres lie at steps 1, 4, 7 and 10 of 0.7 m each, so the bullet lands on every enemy in
    // its path, and the small colliders keep the gaps between them clear.
    FakeEnemy& second = MakeEnemy({0, 0, 2.8f}, 0.2f);
    FakeEnemy& third = MakeEnemy({0, 0, 4.9f}, 0.2f);
    FakeEnemy& fourth = MakeEnemy({0, 0, 7.0f}, 0.2f);
    Bullet& bullet = Launch(gun, 10, engine::Vec3(0));
    // One frame goes to the start hook and eleven move the bullet, which would take it to 7.7 m.
    // The fourth enemy at 7.0 m is thus within reach, and its empty list shows that the bullet
    // stopped earlier.
    StepFrames(12);
    ASSERT_EQ(first.hits.size(), 1u);
    ASSERT_EQ(second.hits.size(), 1u);
    ASSERT_EQ(third.hits.size(), 1u);
    EXPECT_EQ(first.hits[0].damage, 15);
    EXPECT_EQ(second.hits[0].damage, 12);
    EXPECT_EQ(third.hits[0].damage, 6);
    EXPECT_TRUE(fourth.hits.empty()) << "the third hit stops a bullet that pierces two";
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
}

TEST_F(BulletTest, PiercingBulletHitsAnEnemyItOverlapsOnlyOnce) {
    auto gun = MakeGun(10);
    // If the overlap counted again at each step, the repeated hits would use up the three pierces
    // and stop the bullet, so the check that it is still active matters too.
    gun->TargetsToPierce = 3;
    FakeEnemy& enemy = MakeEnemy({0, 0, 0});
    Bullet& bullet = Launch(gun, 10, engine::Vec3(0));
    Hold(bullet);
    StepFrames(5);
    EXPECT_EQ(enemy.hits.size(), 1u);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
}

// The expected values are those of the plain piercing test doubled once: 15 becomes 30 and 6
// becomes 12. The middle hit is 23 and not 24, because rounding follows the doubling. Were the
// bonus carried along the chain, the later hits would grow to four and eight times their plain
// values.
TEST_F(BulletTest, DoubleDamageAppliesOncePerHitAlongThePiercingChain) {
    Player& player = MakePlayer();
    player.PowerupManager->PickupDoubleDamage(100, MakeEffect());
    auto gun = MakeGun(10);
    gun->TargetsToPierce = 2;
    FakeEnemy& first = MakeEnemy({0, 0, 0.7f}, 0.2f);
    FakeEnemy& second = MakeEnemy({0, 0, 2.8f}, 0.2f);
    FakeEnemy& third = MakeEnemy({0, 0, 4.9f}, 0.2f);
    // The shooter is passed along because the power-up belongs to the player; the same launch
    // without one deals 15 to the first enemy.
    Launch(gun, 10, engine::Vec3(0), &player);
    StepFrames(10);
    ASSERT_EQ(first.hits.size(), 1u);
    ASSERT_EQ(second.hits.size(), 1u);
    ASSERT_EQ(third.hits.size(), 1u);
    EXPECT_EQ(first.hits[0].damage, 30);
    EXPECT_EQ(second.hits[0].damage, 23);
    EXPECT_EQ(third.hits[0].damage, 12);
    EXPECT_EQ(first.hits[0].playerId, "player-1");
}

TEST_F(BulletTest, BossesTakeTheMultiplierButTheBulletKeepsItsDamage) {
    struct Case {
        const char* dataType;
        int expected;
    };
    // For the boss, 13 * 1.5 = 19.5 is rounded to 20; the ordinary enemy takes the plain 13.
    const Case cases[] = {{"GhoulKills", 20}, {"ZombieKills", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        auto gun = MakeGun(13);
        gun->BossDamageMultiplier = 1.5f;
        FakeEnemy& enemy = MakeEnemy({0, 0, 0});
        enemy.dataType = c.dataType;
        Bullet& bullet = Launch(gun, 13, engine::Vec3(0));
        int splinterDamage = 0;
        // Changed after the launch on purpose or not, this still takes effect, because the bullet
        // holds the same gun object and reads the setting at the hit.
        gun->UseSplinterShot = true;
        bullet.OnSplinter = [&](const engine::Vec3&, int damage, Guns::EnemyTarget&) {
            splinterDamage = damage;
        };
        StepFrames(2);
        ASSERT_EQ(enemy.hits.size(), 1u);
        EXPECT_EQ(enemy.hits[0].damage, c.expected);
        // Splinters start from the bullet's own damage. Passing on the boss value of 20 would
        // apply the multiplier a second time if a splinter then hit a boss.
        EXPECT_EQ(splinterDamage, 13);
        // Removes the enemy and steps once before the next case, which puts a new enemy on the
        // same spot.
        world.Destroy(enemy.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(BulletTest, HeadshotShowsALabelAtTheHit) {
    FakeEnemy& enemy = MakeEnemy({0, 0, 0});
    // The launch damage of 39 already stands for the headshot; the flag set below is checked here
    // for the label alone.
    Bullet& bullet = Launch(MakeGun(13), 39, engine::Vec3(0));
    bullet.IsHeadshot = true;
    StepFrames(2);
    ASSERT_EQ(enemy.hits.size(), 1u);
    engine::ObjectPool* labels = engine::ObjectPool::Find(world, "HeadshotText");
    ASSERT_NE(labels, nullptr);
    // Total minus free is the number of labels in use, so exactly one is being shown.
    EXPECT_EQ(labels->TotalCount() - labels->FreeCount(), 1);
}

TEST_F(BulletTest, AWallStopsTheBulletAndExplodesItOnlyWhenArmed) {
    struct Case {
        const char* name;
        float age;
        int explosions;
    };
    const Case cases[] = {{"younger than MinTimeAliveToExplode", 0.0f, 0}, {"old enough", 0.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gun = MakeGun(10);
        gun->ExplodeBulletsOnContact = true;
        gun->MinTimeAliveToExplode = 0.1f;
        engine::GameObject& wall = MakeWall({0, 0, 0}, engine::Vec3(2));
        // The wall reaches from -1 to 1 on each axis, so the bullet starts inside it and touches
        // it at its first physics step.
        Bullet& bullet = Launch(gun, 10, engine::Vec3(0, 0, 0.5f));
        // At contact the first bullet is at most about 0.04 s old, below the 0.1 needed to arm it;
        // the second is already past 0.2.
        bullet.SpawnTime = Now() - c.age;
        int explosions = 0;
        bullet.OnExplode = [&](const engine::Vec3&, int damage) {
            ++explosions;
            EXPECT_EQ(damage, 10);
        };
        StepFrames(2);
        EXPECT_EQ(explosions, c.explosions);
        EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
        // Bullets are reused, and the callback refers to local variables of this loop. If it
        // stayed set, a later shot could call it after those are gone.
        EXPECT_FALSE(bullet.OnExplode) << "a stopped bullet forgets its explosion";
        world.Destroy(wall);
        StepFrames(1);
    }
}

TEST_F(BulletTest, EndsItsFlightAfterAutoDestroyTime) {
    auto gun = MakeGun(10);
    gun->AutoDestroyTime = 0.1f;
    Bullet& bullet = Launch(gun, 10, engine::Vec3(0, 0, -50));
    // The two checks lie on either side of 0.1, with room for a frame, so they do not depend on
    // the exact frame in which the flight ends.
    StepUntil(0.08f);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    StepUntil(0.14f);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
}

TEST_F(BulletTest, ExplodableBarrelExplodesCreditedToTheShooterAndSlowsNothing) {
    Player& player = MakePlayer("shooter");
    auto gun = MakeGun(25);
    gun->SlowAmmo = true;
    engine::GameObject& prototype = world.CreateGameObject("Barrel");
    // The prototype is only a template for the pool; kept inactive, it does not stand in the scene
    // as a second barrel.
    prototype.SetActive(false);
    prototype.AddComponent<engine::SphereCollider>(0.5f);
    prototype.AddComponent<Guns::ExplodableObject>();
    // With a single member, a free count of 1 at the end proves that this very barrel came back.
    engine::ObjectPool& barrels = engine::ObjectPool::GetOrCreate(world, "Barrels", prototype, {.size = 1});
    engine::GameObject& barrel = *barrels.NextFree(engine::Vec3(0), engine::math::kIdentity);
    auto& explodable = *barrel.GetComponent<Guns::ExplodableObject>();
    FakeEnemy& near = MakeEnemy({1.5f, 0, 0});
    FakeEnemy& covered = MakeEnemy({0, 0, -6});
    // The wall stands between the barrel at the origin and the enemy at -6, so the blast has no
    // clear line to it.
    MakeWall({0, 0, -3}, engine::Vec3(4, 4, 0.5f));
    // A hit of 25 exceeds this health, so one bullet is enough to set the barrel off.
    EXPECT_EQ(explodable.MaxHealth, 20);
    Launch(gun, 25, engine::Vec3(0), &player);
    StepFrames(2);
    EXPECT_FALSE(barrel.ActiveSelf());
    EXPECT_EQ(barrels.FreeCount(), 1) << "back in its pool";
    ASSERT_EQ(near.hits.size(), 1u);
    // The enemy's surface is 1.5 - 0.5 = 1 m from the centre. The 150 comes from the barrel; the
    // bullet itself carried 25.
    EXPECT_EQ(near.hits[0].damage, 150) << "within MaxDamageRadius of its surface";
    EXPECT_EQ(near.hits[0].playerId, "shooter");
    EXPECT_TRUE(covered.hits.empty()) << "behind a wall";
    // The slowing belongs to the bullet and is not passed on to the explosion it causes.
    EXPECT_TRUE(near.slows.empty());
}

TEST_F(BulletTest, SlowAmmoSlowsAnEnemyByTheShareOfItsPiercing) {
    auto gun = MakeGun(10);
    gun->SlowAmmo = true;
    gun->SlowAmount = 0.6f;
    FakeEnemy& enemy = MakeEnemy({0, 0, 0});
    Launch(gun, 10, engine::Vec3(0));
    StepFrames(2);
    ASSERT_EQ(enemy.slows.size(), 1u);
    // The gun has no piercing set, so the first hit passes on the full 0.6; the second value of
    // the pair marks the slow as coming from a bullet.
    EXPECT_FLOAT_EQ(enemy.slows[0].first, 0.6f);
    EXPECT_TRUE(enemy.slows[0].second);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
