/*
 * Lets the countdown of an effect run out and checks where the effect ends up: back under its
 * pool, running again after reuse, or destroyed when it has no pool. The pool tests share
 * MakeEffectPool, which gives every member a time of 2 s.
 */
#include "core/TimedDisable.h"

#include "PoolFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using ObjectPools::TimedDisable;

class TimedDisableTest : public PoolFixture {
protected:
    engine::ObjectPool& MakeEffectPool(int size) {
        engine::ObjectPool& pool = MakePool<TimedDisable>("Hit Effect Pool", {0, -50, 0}, size);
        // The pool has already created its members as children, so the time is set on each of them
        // before any is handed out.
        for (engine::Transform* member : pool.GetTransform().Children()) {
            member->GetGameObject().GetComponent<TimedDisable>()->DisableTime = 2;
        }
        return pool;
    }
    engine::GameObject& enemy = world.CreateGameObject("Enemy");
};

TEST_F(TimedDisableTest, EndsUnderItsPoolAfterItsTime) {
    engine::ObjectPool& pool = MakeEffectPool(2);
    StepTo(1);
    engine::GameObject* effect = pool.NextFree({4, 0, 0}, engine::math::kIdentity);
    ASSERT_NE(effect, nullptr);
    // Once the effect hangs under the enemy, its parent no longer leads to the pool; this field
    // does. Taken at 1, the effect ends at 1 + 2 = 3 and both members are free again.
    effect->GetComponent<TimedDisable>()->ParentPool = &pool;
    effect->GetTransform().SetParent(&enemy.GetTransform());
    StepTo(2.75f);
    EXPECT_TRUE(effect->ActiveSelf());
    StepTo(3);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(pool.FreeCount(), 2);
}

TEST_F(TimedDisableTest, ReuseStartsAFreshCountdown) {
    engine::ObjectPool& pool = MakeEffectPool(1);
    engine::GameObject* effect = pool.NextFree({}, engine::math::kIdentity);
    ASSERT_NE(effect, nullptr);
    StepTo(1);
    // The first countdown would have ended at 2. The pool of one hands out the same object again
    // at 1, and the new countdown ends at 3.
    effect->SetActive(false);
    EXPECT_EQ(pool.NextFree({}, engine::math::kIdentity), effect);
    StepTo(2.75f);
    EXPECT_TRUE(effect->ActiveSelf());
    StepTo(3);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(TimedDisableTest, WithoutAnyPoolItWarnsAndIsDestroyed) {
    engine::GameObject& effect = world.CreateGameObject("Loose Effect", &enemy.GetTransform());
    // The handle can be tested after the object is destroyed, when the plain reference must no
    // longer be used. The warning comes at 1, and the destruction is checked one frame later.
    engine::Handle<engine::GameObject> handle(effect);
    effect.AddComponent<TimedDisable>().DisableTime = 1;
    StepTo(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, NoPoolWarning("Loose Effect")), 1u);
    StepTo(1.25f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
