/*
 * Follows a pooled row that is placed under another parent and then disabled. Disabling the row
 * itself sends it back under its pool, while disabling a parent leaves it where it is. ParentPool
 * must be set before the row is disabled, and a row that has no pool is destroyed.
 */
#include "core/ReparentToPoolOnDisable.h"

#include "PoolFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using ObjectPools::ReparentToPoolOnDisable;

class ReparentToPoolOnDisableTest : public PoolFixture {
protected:
    engine::GameObject& list = world.CreateGameObject("Leaderboard Content");
};

TEST_F(ReparentToPoolOnDisableTest, DisabledRowMovesBackUnderItsPool) {
    engine::ObjectPool& pool = MakePool<ReparentToPoolOnDisable>("Leaderboard Entry Pool", {100, 0, 0});
    engine::GameObject* row = pool.NextFree({}, engine::math::kIdentity);
    ASSERT_NE(row, nullptr);
    // Away from its pool it cannot find it, so whoever places it says where it belongs.
    row->GetComponent<ReparentToPoolOnDisable>()->ParentPool = &pool;
    // False keeps the local values instead of the world position.
    row->GetTransform().SetParent(&list.GetTransform(), false);
    row->GetTransform().SetLocalPosition({0, -30, 0});
    row->SetActive(false);
    EXPECT_EQ(row->GetTransform().Parent(), &pool.GetTransform());
    // Both members of the pool are free again, so the row is back in circulation and not merely
    // moved.
    EXPECT_EQ(pool.FreeCount(), 2);
    // The local placement is kept, not the world position.
    EXPECT_NEAR(row->GetTransform().Position().x, 100, 1e-4);
}

TEST_F(ReparentToPoolOnDisableTest, ClosingThePageKeepsTheRowInItsList) {
    // With a single member, a free count of 0 at the end proves that the row is still in use.
    engine::ObjectPool& pool = MakePool<ReparentToPoolOnDisable>("Leaderboard Entry Pool", {}, 1);
    engine::GameObject* row = pool.NextFree({}, engine::math::kIdentity);
    ASSERT_NE(row, nullptr);
    row->GetComponent<ReparentToPoolOnDisable>()->ParentPool = &pool;
    row->GetTransform().SetParent(&list.GetTransform(), false);
    // The row is disabled only through its parent and its own active flag stays set. That is why
    // it comes back with the list below, which it could not do had it moved to the pool.
    list.SetActive(false);
    EXPECT_EQ(row->GetTransform().Parent(), &list.GetTransform());
    list.SetActive(true);
    EXPECT_TRUE(row->ActiveInHierarchy());
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST_F(ReparentToPoolOnDisableTest, SetPoolIsUsedWhereverTheRowIs) {
    engine::ObjectPool& pool = MakePool<ReparentToPoolOnDisable>("Leaderboard Entry Pool", {});
    // Created directly in the scene and never handed out by the pool, yet owned by it after the
    // move.
    engine::GameObject& row = world.CreateGameObject("Scene Row", &list.GetTransform());
    row.AddComponent<ReparentToPoolOnDisable>().ParentPool = &pool;
    row.SetActive(false);
    EXPECT_EQ(row.GetTransform().Parent(), &pool.GetTransform());
    EXPECT_TRUE(pool.Owns(row));
}

TEST_F(ReparentToPoolOnDisableTest, WithoutAnyPoolItWarnsAndIsDestroyed) {
    engine::GameObject& row = world.CreateGameObject("Orphan Row", &list.GetTransform());
    engine::Handle<engine::GameObject> handle(row);
    row.AddComponent<ReparentToPoolOnDisable>();
    row.SetActive(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoPoolWarning("Orphan Row")), 1u);
    // Destruction takes effect with the frame, so the handle is checked only after a step.
    world.Step(kFrame);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
