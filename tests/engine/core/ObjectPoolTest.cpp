/*
 * The tests drive an object pool through its public calls and check which objects it hands out,
 * how many it holds and when it refuses. The pools belong to the fixture's world and are looked up
 * by name, so a name stands for one pool as long as its game object lives. Objects leave through
 * NextFree and come back either through ReturnToPool or by being deactivated. Most pools are
 * filled from a template loaded off disk, one from a live game object.
 */
#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempAssets.h"
#include "engine/core/World.h"

using testing_support::CountOf;
using testing_support::Recorder;

namespace {

// The members are built in the order written: the world takes its asset root from assets, so
// assets must come first, and it is then also destroyed last.
struct ObjectPoolTest : ::testing::Test {
    testing_support::TempAssets assets;
    engine::World world{engine::WorldConfig{assets.Root()}};
    engine::Template bullet;
    void SetUp() override {
        engine::TypeRegistry::Global().Add<Recorder>();
        // The template names its component by the string "Recorder", so the type is registered
        // above before this file is loaded.
        assets.WriteJson("Templates/Bullet.json",
                         {{"objects", {{{"name", "Bullet"}, {"components", {{{"type", "Recorder"}, {"Label", "bullet"}}}}}}}});
        bullet = world.Assets().LoadTemplate("Templates/Bullet");
    }
};

TEST_F(ObjectPoolTest, AskingForAnExistingNameAnswersThatPool) {
    auto& first = engine::ObjectPool::GetOrCreate(world, "Bullet Pool", bullet, {.size = 3});
    // The second request asks for 10 objects under a name already in use. The existing pool
    // answers and keeps its 3; the new options have no effect on it.
    auto& second = engine::ObjectPool::GetOrCreate(world, "Bullet Pool", bullet, {.size = 10});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.TotalCount(), 3);
    EXPECT_EQ(first.FreeCount(), 3);
    EXPECT_EQ(engine::ObjectPool::Find(world, "Bullet Pool"), &first);
    EXPECT_EQ(engine::ObjectPool::Find(world, "Other"), nullptr);
}

TEST_F(ObjectPoolTest, NextFreePlacesAndActivatesWithHooksInsideTheCall) {
    auto& pool = engine::ObjectPool::GetOrCreate(world, "Bullet Pool", bullet, {.size = 2});
    engine::GameObject* object = pool.NextFree({1, 2, 3}, engine::math::kIdentity);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->ActiveInHierarchy());
    // Both hooks are in the journal as soon as NextFree returns, with no world step between. There
    // are just these two entries, so filling the pool ran no hook on the object beforehand.
    EXPECT_EQ(*object->GetComponent<Recorder>()->journal, (testing_support::Journal{"bullet:create", "bullet:enable"}));
    EXPECT_NEAR(object->GetTransform().Position().y, 2, 1e-5);
    EXPECT_EQ(pool.FreeCount(), 1);
}

TEST_F(ObjectPoolTest, ReturningTwiceListsTheObjectOnce) {
    auto& pool = engine::ObjectPool::GetOrCreate(world, "Bullet Pool", bullet, {.size = 2, .grow = false});
    engine::GameObject* a = pool.NextFree({}, engine::math::kIdentity);
    engine::GameObject* b = pool.NextFree({}, engine::math::kIdentity);
    // Both objects are out and the pool may not grow, so the answer is null. Callers of such a
    // pool have to expect that.
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), nullptr);
    a->SetActive(false);
    pool.ReturnToPool(*a);
    pool.ReturnToPool(*a);
    // After two returns the object comes out once and the next call finds nothing, since b is
    // still active. A second listing would let one object serve two users.
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), a);
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), nullptr);
    // An object deactivated without being handed back is free as well.
    b->SetActive(false);
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), b);
}

TEST_F(ObjectPoolTest, GrowingAndLazyPools) {
    auto& growing = engine::ObjectPool::GetOrCreate(world, "Growing", bullet, {.size = 1, .grow = true});
    growing.NextFree({}, engine::math::kIdentity);
    // The only object is already out, so this call makes another and the total goes from 1 to 2.
    EXPECT_NE(growing.NextFree({}, engine::math::kIdentity), nullptr);
    EXPECT_EQ(growing.TotalCount(), 2);

    auto& lazy = engine::ObjectPool::GetOrCreate(world, "Lazy", bullet, {.size = 2, .grow = false, .createAllAtOnce = false});
    // With createAllAtOnce off the pool starts empty and creates on demand. The size of 2 still
    // limits it: two calls succeed, the third gets null.
    EXPECT_EQ(lazy.TotalCount(), 0);
    EXPECT_NE(lazy.NextFree({}, engine::math::kIdentity), nullptr);
    EXPECT_NE(lazy.NextFree({}, engine::math::kIdentity), nullptr);
    EXPECT_EQ(lazy.NextFree({}, engine::math::kIdentity), nullptr);
}

TEST_F(ObjectPoolTest, PoolsCopyTemplateObjects) {
    auto& source = world.CreateGameObject("Score Text");
    source.AddComponent<Recorder>().Label = "text";
    // The source is switched off but still serves as the pattern. The pool hands out a copy
    // carrying the same Label, not the source itself.
    source.SetActive(false);
    auto& pool = engine::ObjectPool::GetOrCreate(world, "Floating Points", source, {.size = 2});
    engine::GameObject* text = pool.NextFree({}, engine::math::kIdentity);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Recorder>()->Label, "text");
    EXPECT_NE(text, &source);
}

TEST_F(ObjectPoolTest, DestroyedPoolLeavesTheRegistry) {
    auto& pool = engine::ObjectPool::GetOrCreate(world, "Bullet Pool", bullet, {.size = 1});
    // The lookup is made after a step, once the world has had a frame to carry out the
    // destruction. The reference pool must not be used from then on.
    world.Destroy(pool.GetGameObject());
    world.Step(0.02f);
    EXPECT_EQ(engine::ObjectPool::Find(world, "Bullet Pool"), nullptr);
}

}  // namespace
