/*
 * Follows thrown objects from the throw to what they leave behind. A thrower under the boss takes
 * a throwable from its pool and launches it; when that lands, it is deactivated and a poison cloud
 * appears in its place. The tests therefore step until the throwable is inactive and then look for
 * clouds, which take their damage from the boss if it has an area damage source. Every throw
 * starts with an active thrower, because activation builds its pool.
 */
#include <gtest/gtest.h>

#include "enemies/ConstantAreaDamage.h"
#include "enemies/bosses/PoisonCloudSpawnedThrownObject.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "enemies/bosses/ThrowableObject.h"
#include "tests/enemies/bosses/BossFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Throwables::PoisonCloudSpawnedThrownObject;
using AI::Bosses::Throwables::ThrowableObject;
using AI::Bosses::Throwables::ThrowObjectInRadius;

class ThrowablesTest : public BossFixture {
protected:
    // The prefab is set while the child is inactive, since switching it on builds the pool from
    // that prefab. For "Templates/Cloud Throwable" the pool is called "Cloud Throwable Pool".
    ThrowObjectInRadius& AddThrower(TestBoss& boss, const std::string& throwable) {
        engine::GameObject& child = world.CreateGameObject("Thrower", &boss.GetTransform());
        child.SetActive(false);
        auto& thrower = child.AddComponent<ThrowObjectInRadius>();
        thrower.ThrowPrefab = throwable;
        child.SetActive(true);
        return thrower;
    }
    // Finds only clouds in use, so a test that deactivates a cloud can start counting from zero
    // again.
    std::vector<PoisonCloudSpawnedThrownObject*> Clouds() const {
        return world.FindObjectsOfType<PoisonCloudSpawnedThrownObject>();
    }
};

TEST_F(ThrowablesTest, AThrowLaunchesAPooledThrowableAboveTheThrowerWithAnImpulse) {
    TestBoss& boss = SpawnBoss({3, 0, 3});
    ThrowObjectInRadius& thrower = AddThrower(boss, "Templates/Cloud Throwable");
    engine::ObjectPool* pool = engine::ObjectPool::Find(world, "Cloud Throwable Pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(thrower.Pool.Get(), pool);
    EXPECT_EQ(pool->TotalCount(), ThrowObjectInRadius::POOL_SIZE);
    // The direction is scaled as given, not brought to unit length first: (0.25, 1, 0) times 5
    // gives the velocity (1.25, 5, 0) checked below.
    thrower.ThrowObject({0.25f, 1, 0}, 5);
    ASSERT_EQ(pool->FreeCount(), ThrowObjectInRadius::POOL_SIZE - 1);
    ThrowableObject* thrown = world.FindObjectOfType<ThrowableObject>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->Boss.Get(), &boss);
    const engine::Vec3 start = thrown->GetTransform().Position();
    // The throw starts 1 m above the thrower, which shares the boss's position, hence x = 3.
    EXPECT_NEAR(start.y, thrower.GetTransform().Position().y + 1, 1e-4f);
    EXPECT_NEAR(start.x, 3, 1e-4f);
    const engine::Vec3 velocity = thrown->Rigidbody->Velocity();
    EXPECT_NEAR(velocity.x, 1.25f, 1e-3f);
    EXPECT_NEAR(velocity.y, 5.0f, 1e-3f);
}

// A throwable comes back to its pool still moving as it was when it landed; its next throw must
// start from rest, or the old fall would be added to the new impulse.
TEST_F(ThrowablesTest, AReusedThrowableFliesOnlyByItsNewImpulse) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    ThrowObjectInRadius& thrower = AddThrower(boss, "Templates/Cloud Throwable");
    // Thrown sideways on purpose: a leftover velocity along x would show up in the straight throw
    // further down.
    thrower.ThrowObject({1, 1, 0}, 6);
    ThrowableObject* thrown = world.FindObjectOfType<ThrowableObject>();
    ASSERT_NE(thrown, nullptr);
    // The cap of 200 frames is 4 s, so a throwable that does not land fails the next assertion
    // instead of looping on.
    for (int frame = 0; frame < 200 && thrown->GetGameObject().ActiveSelf(); ++frame)
        Step();
    ASSERT_FALSE(thrown->GetGameObject().ActiveSelf());
    // Handed out again, as its pool does.
    thrown->GetGameObject().SetActive(true);
    // The same starting point that ThrowObject uses, 1 m above the thrower.
    thrown->GetTransform().SetPosition(thrower.GetTransform().Position() + engine::math::kUp);
    thrown->Throw({0, 1, 0}, 5);
    const engine::Vec3 velocity = thrown->Rigidbody->Velocity();
    EXPECT_NEAR(velocity.x, 0, 1e-3f);
    EXPECT_NEAR(velocity.y, 5, 1e-3f);
    EXPECT_NEAR(velocity.z, 0, 1e-3f);
}

TEST_F(ThrowablesTest, AThrowableTurnsIntoItsSpawnedObjectWhereverItLands) {
    struct Case {
        const char* name;
        engine::Vec3 direction;
        bool wall;
    };
    // The first throw goes straight up and falls back to the floor. The second flies level along z
    // and meets the wall, whose near face is at z = 2.75.
    const Case cases[] = {{"floor", {0, 1, 0}, false}, {"wall", {0, 0, 1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoss& boss = SpawnBoss({0, 0, 0});
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = &world.CreateGameObject("Wall");
            wall->GetTransform().SetPosition({0, 1, 3});
            wall->AddComponent<engine::BoxCollider>().Size = {6, 4, 0.5f};
        }
        ThrowObjectInRadius& thrower = AddThrower(boss, "Templates/Cloud Throwable");
        thrower.ThrowObject(c.direction, 6);
        ThrowableObject* thrown = world.FindObjectOfType<ThrowableObject>();
        ASSERT_NE(thrown, nullptr);
        engine::Vec3 lastPosition = thrown->GetTransform().Position();
        for (int frame = 0; frame < 200 && thrown->GetGameObject().ActiveSelf(); ++frame) {
            // Taken before each step, so after the loop it holds the place one frame before the
            // landing. At a speed of 6 a frame covers 0.12 m, well within the 0.5 m allowed.
            lastPosition = thrown->GetTransform().Position();
            Step();
        }
        EXPECT_FALSE(thrown->GetGameObject().ActiveSelf());
        const auto clouds = Clouds();
        ASSERT_EQ(clouds.size(), 1u);
        const engine::Vec3 cloud = clouds[0]->GetTransform().Position();
        EXPECT_NEAR(cloud.x, lastPosition.x, 0.5f);
        EXPECT_NEAR(cloud.z, lastPosition.z, 0.5f);
        if (c.wall) {
            // The cloud must lie on the thrower's side of the wall's centre, not behind it.
            EXPECT_LT(cloud.z, 3.0f);
        }
        // Cloud, wall and boss are cleared away so that the next case finds exactly one cloud, its
        // own.
        clouds[0]->GetGameObject().SetActive(false);
        if (wall)
            world.Destroy(*wall);
        boss.GetGameObject().SetActive(false);
        Step();
    }
}

TEST_F(ThrowablesTest, AThrowFromInsideItsBossIsNotStoppedByTheBoss) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // The boss's collider has to be on for this test to mean anything, hence the wait and the
    // assertion after it.
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME + 0.1f);
    ASSERT_TRUE(boss.Collider->Enabled());
    ThrowObjectInRadius& thrower = AddThrower(boss, "Templates/Cloud Throwable");
    thrower.ThrowObject({0, 1, 1}, 6);
    ThrowableObject* thrown = world.FindObjectOfType<ThrowableObject>();
    ASSERT_NE(thrown, nullptr);
    // Three frames carry the throwable only about 0.36 m along z, so it is still close to the boss
    // when it is checked.
    Step(3);
    EXPECT_TRUE(thrown->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Clouds().empty());
    for (int frame = 0; frame < 200 && thrown->GetGameObject().ActiveSelf(); ++frame)
        Step();
    ASSERT_EQ(Clouds().size(), 1u);
    // Landing more than 1 m out shows that the throwable left the boss behind before it turned
    // into a cloud.
    EXPECT_GT(Clouds()[0]->GetTransform().Position().z, 1.0f);
}

TEST_F(ThrowablesTest, APoisonCloudTakesTheBossDamagePerSecondOrKeepsItsOwn) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    engine::ObjectPool& clouds = engine::ObjectPool::GetOrCreate(
        world, "Test Cloud Pool", world.Assets().LoadTemplate("Templates/Test Cloud"), {.size = 2});
    auto* first =
        clouds.NextFree({5, 0, 5}, engine::math::kIdentity)->GetComponent<PoisonCloudSpawnedThrownObject>();
    // The boss has no area damage of its own yet, so the cloud keeps its 4 and logs one warning
    // ending in that number. This set-up must come before the aura is added.
    first->Setup(boss);
    EXPECT_EQ(first->ConstantAreaDamage->DamagePerSecond, 4);
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning,
                        std::string(PoisonCloudSpawnedThrownObject::MISSING_DPS_WARNING) + "4"),
              1);

    // An area damage component on a child of the boss is enough: the next cloud takes its 9 in
    // place of its own 4.
    engine::GameObject& aura = world.CreateGameObject("Aura", &boss.GetTransform());
    aura.AddComponent<AI::ConstantAreaDamage>().DamagePerSecond = 9;
    // The first cloud is still in use, so the pool of two hands out the other one, untouched by
    // the set-up above.
    auto* second =
        clouds.NextFree({5, 0, 5}, engine::math::kIdentity)->GetComponent<PoisonCloudSpawnedThrownObject>();
    second->Setup(boss);
    EXPECT_EQ(second->ConstantAreaDamage->DamagePerSecond, 9);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
