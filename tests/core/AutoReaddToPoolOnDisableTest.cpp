/*
 * Tests that pooled objects return to their pool when they are switched off. An object is taken
 * with NextFree, moved or attached elsewhere, then deactivated, and the test checks the pool's
 * free count and which object it hands out next. Objects without a pool are covered too: they are
 * warned about and destroyed. The world and the log come from the fixture, and destruction takes
 * effect when the world steps.
 */
#include "core/AutoReaddToPoolOnDisable.h"

#include "PoolFixture.h"
#include "core/AnimationGameObjectDestroyer.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using ObjectPools::AutoReaddToPoolOnDisable;

class AutoReaddToPoolOnDisableTest : public PoolFixture {};

TEST_F(AutoReaddToPoolOnDisableTest, DisabledBulletGoesBackAndTakesThePoolsPosition) {
    // The pool holds a single object, so taking it leaves none free, and any object handed out
    // later must be the returned one.
    engine::ObjectPool& pool = MakePool<AutoReaddToPoolOnDisable>("Bullet Pool", {5, 0, 2}, 1);
    engine::GameObject* bullet = pool.NextFree({1, 2, 3}, engine::math::kIdentity);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(pool.FreeCount(), 0);
    // Moved far from the pool, so that the position checked below can come from the return alone.
    bullet->GetTransform().SetPosition({40, 1, -7});
    bullet->SetActive(false);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(bullet->GetComponent<AutoReaddToPoolOnDisable>()->ParentPool.Get(), &pool);
    const engine::Vec3 position = bullet->GetTransform().Position();
    EXPECT_NEAR(position.x, 5, 1e-5);
    EXPECT_NEAR(position.y, 0, 1e-5);
    EXPECT_NEAR(position.z, 2, 1e-5);
    // Handed out again, it is the same object.
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), bullet);
    EXPECT_FALSE(log.CountContaining(engine::LogLevel::Warning, "No parent pool"));
}

TEST_F(AutoReaddToPoolOnDisableTest, AnEffectAttachedToAPooledEnemyGoesBackToItsOwnPool) {
    engine::ObjectPool& enemies = MakePool<AutoReaddToPoolOnDisable>("Slow Enemy", {0, 0, 0}, 1);
    engine::ObjectPool& blood = MakePool<AutoReaddToPoolOnDisable>("Blood", {9, 0, 0}, 1);
    engine::GameObject* enemy = enemies.NextFree({1, 0, 0}, engine::math::kIdentity);
    engine::GameObject* effect = blood.NextFree({1, 1, 0}, engine::math::kIdentity);
    ASSERT_TRUE(enemy && effect);
    // The effect now hangs under an object of another pool. Searching for a pool from its current
    // parent could lead to the enemies, so it has to remember the pool it came from.
    effect->GetTransform().SetParent(&enemy->GetTransform(), true);

    effect->SetActive(false);
    EXPECT_EQ(effect->GetComponent<AutoReaddToPoolOnDisable>()->ParentPool.Get(), &blood);
    EXPECT_EQ(blood.FreeCount(), 1);
    EXPECT_FALSE(enemies.Owns(*effect));
    // The enemy pool hands out only enemies.
    enemy->SetActive(false);
    // If the effect had gone to the wrong pool, it could be handed out here as an enemy.
    EXPECT_EQ(enemies.NextFree({}, engine::math::kIdentity), enemy);
}

TEST_F(AutoReaddToPoolOnDisableTest, WithoutAnyPoolItWarnsAndIsDestroyed) {
    struct Case {
        const char* name;
        bool parented;
    };
    for (const Case c : {Case{"root object", false}, Case{"under a plain parent", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases log the same text, so without clearing, the second count would include the
        // first warning.
        log.Clear();
        engine::GameObject& holder = world.CreateGameObject("Holder");
        engine::GameObject& stray =
            world.CreateGameObject("Stray Bullet", c.parented ? &holder.GetTransform() : nullptr);
        engine::Handle<engine::GameObject> handle(stray);
        // The component is added while the object is active, so the following SetActive(false) is
        // what triggers it.
        stray.AddComponent<AutoReaddToPoolOnDisable>();
        stray.SetActive(false);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoPoolWarning("Stray Bullet")), 1u);
        // Destruction is carried out by the step. The handle tests false once its object is gone,
        // which a plain reference could not show.
        world.Step(kFrame);
        EXPECT_FALSE(handle);
    }
}

TEST_F(AutoReaddToPoolOnDisableTest, DestroyedOrUnloadedObjectsAreNotHandedBack) {
    auto& stray = world.CreateGameObject("Stray").AddComponent<AutoReaddToPoolOnDisable>();
    // Destroying an active object also disables its component, but this must not be treated as a
    // return to a pool, so no warning may appear.
    world.Destroy(stray.GetGameObject());
    world.Step(kFrame);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No parent pool"), 0u);
}

TEST_F(AutoReaddToPoolOnDisableTest, AnimationEventEndsTheEffectIntoItsPool) {
    engine::ObjectPool& pool = MakePool<Utility::AnimationGameObjectDestroyer>("Blood Pool", {0, 0, 0});
    engine::GameObject* effect = pool.NextFree({3, 0, 0}, engine::math::kIdentity);
    ASSERT_NE(effect, nullptr);
    const engine::TypeInfo& type = Utility::AnimationGameObjectDestroyer::StaticType();
    auto* destroyer = effect->GetComponent<Utility::AnimationGameObjectDestroyer>();
    // The method is called by its name through the type information, so this fails if the name is
    // not registered. The effect must end up switched off and back in its pool, not destroyed.
    ASSERT_TRUE(type.CallMethod(destroyer, "DestroyGameObject"));
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(), 2);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
