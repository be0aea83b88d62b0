// The health power-up: healing over time, leftover healing, the boost, pauses, the visual and reuse
// from its pool.
#include "powerups/Health.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "player/PlayerHealth.h"
#include "tests/powerups/PowerupEffectFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Powerups::Health;

class HealthTest : public PowerupEffectFixture {
protected:
    // Frames of 1 ms: a tick waits at most one frame longer than its delay.
    static constexpr float kFrame = 0.001f;

    void SetHealth(int current, int max) {
        health().MaxHealth = max;
        health().CurrentHealth = current;
    }
    // Each tick refreshes the display without the took-damage flag.
    int Ticks() const {
        return static_cast<int>(std::count(hud->healthUpdates.begin(), hud->healthUpdates.end(), false));
    }

    // Runs until the healing object has gone back or away (or `limit` seconds passed); answers the
    // seconds.
    float RunUntilInactive(engine::Handle<Health> effect, float limit = 10) {
        const float start = Now();
        while (effect && effect->GetGameObject().ActiveSelf() && Now() < start + limit)
            world.Step(kFrame);
        return Now() - start;
    }

    engine::ObjectPool& pool = PoolOf("Health");
};

TEST_F(HealthTest, HealsWhatIsMissingTickByTick) {
    struct Case {
        const char* name;
        bool boosted;
        int current, max;
        int ticks, perTick, finalHealth;
        float seconds;
    };
    const Case cases[] = {
        {"60 missing: 1 per tick", false, 40, 100, 60, 1, 100, 60 * 0.045f},
        {"100 missing: 2 per tick", false, 0, 100, 50, 2, 100, 50 * 0.045f},
        {"30 missing: the rest is leftover", false, 70, 100, 30, 1, 100, 30 * 0.045f},
        {"more missing than it heals", false, 100, 300, 50, 2, 200, 50 * 0.045f},
        {"boosted: 200 over 90 ms ticks", true, 50, 300, 100, 2, 250, 100 * 0.09f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().UserData.Health_Boosted = c.boosted;
        SetHealth(c.current, c.max);
        hud->healthUpdates.clear();
        // As a pickup uses it: a new object without a pool, destroyed when done.
        engine::Handle<Health> effect = &MakeEffect<Health>("Health");
        world.Step(kFrame);
        const float seconds = RunUntilInactive(effect);
        world.Step(kFrame);
        EXPECT_FALSE(effect);
        EXPECT_EQ(health().CurrentHealth, c.finalHealth);
        EXPECT_EQ(Ticks(), c.ticks);
        EXPECT_EQ(c.current + c.ticks * c.perTick, c.finalHealth);
        EXPECT_NEAR(seconds, c.seconds, 0.0011f * static_cast<float>(c.ticks) + 0.01f);
    }
}

TEST_F(HealthTest, AtFullHealthItHealsNothingAndShowsNothing) {
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    StepFor(1, kFrame);
    EXPECT_EQ(health().CurrentHealth, 100);
    EXPECT_TRUE(hud->healthUpdates.empty());
    EXPECT_FALSE(effect.ParticleSystemInstance);
}

TEST_F(HealthTest, WithoutAPlayerItLogsAndDoesNothing) {
    SetHealth(50, 100);
    MakeEffect<Health>("Health", false);
    StepFor(1, kFrame);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "No player to heal!"), 1u);
    EXPECT_EQ(health().CurrentHealth, 50);
}

TEST_F(HealthTest, HurtDuringTheHealingTheLeftoverJoinsIn) {
    SetHealth(70, 100);
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    StepFor(0.2f, kFrame);
    health().TakeDamage(50);
    RunUntilInactive(&effect);
    EXPECT_EQ(health().CurrentHealth, 100) << "30 missing plus 50 lost, within the 100 it heals";
}

TEST_F(HealthTest, OnePowerupNeverHealsMoreThanItsAmount) {
    // 50 healing at 70 of 100: 30 to do and 20 left over. Two hits during the run would let the
    // leftover count twice if it joined without being used up.
    SetHealth(70, 100);
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    effect.HealingAmount = 50;
    StepFor(0.05f, kFrame);
    health().TakeDamage(11);
    StepFor(0.2f, kFrame);
    health().TakeDamage(40);
    RunUntilInactive(&effect);
    EXPECT_EQ(health().CurrentHealth, 70 - 51 + 50);
}

TEST_F(HealthTest, APauseHealsNothingAndTheHealingGoesOnAfterIt) {
    SetHealth(40, 100);
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    StepFor(0.5f, kFrame);
    const int before = health().CurrentHealth;
    Game().IsPaused = true;
    StepFor(1, kFrame);
    EXPECT_EQ(health().CurrentHealth, before);
    Game().IsPaused = false;
    const float seconds = RunUntilInactive(&effect);
    EXPECT_EQ(health().CurrentHealth, 100);
    EXPECT_NEAR(seconds, 60 * 0.045f - 0.5f, 0.1f);
}

TEST_F(HealthTest, TheVisualSitsOnTheBodyAndGoesWithTheHealing) {
    SetHealth(90, 100);
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    world.Step(kFrame);
    engine::GameObject* visual = effect.ParticleSystemInstance.Get();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->GetTransform().Parent(), &body().GetTransform());
    EXPECT_TRUE(engine::ObjectPool::Find(world, Health::VISUAL_POOL_NAME)->Owns(*visual));
    RunUntilInactive(&effect);
    EXPECT_EQ(pool.FreeCount(), 1) << "back in its pool";
    EXPECT_FALSE(visual->GetComponent<engine::ParticleSystem>()->IsEmitting());
    StepFor(3.1f, kFrame);
    EXPECT_FALSE(visual->ActiveSelf());
}

TEST_F(HealthTest, TakenAgainFromItsPoolItHealsAgainWithItsOwnVisual) {
    SetHealth(90, 100);
    Health& effect = TakeFromPool<Health>(pool, {0, 1, 0});
    world.Step(kFrame);
    RunUntilInactive(&effect);
    engine::GameObject* firstVisual = effect.ParticleSystemInstance.Get();
    // Taken again before the last run's visual was hidden (3 s after that run ended).
    SetHealth(80, 100);
    Health& again = TakeFromPool<Health>(pool, {0, 1, 0});
    ASSERT_EQ(&again, &effect) << "the pool of one hands out the same object";
    engine::GameObject* secondVisual = effect.ParticleSystemInstance.Get();
    ASSERT_TRUE(firstVisual && secondVisual);
    if (firstVisual != secondVisual) {
        EXPECT_FALSE(firstVisual->ActiveSelf()) << "the last run's visual goes at once";
    }
    // The second run takes 0.9 s; its visual shows until 3 s after that.
    StepFor(3.5f, kFrame);
    EXPECT_EQ(health().CurrentHealth, 100);
    EXPECT_TRUE(secondVisual->ActiveSelf()) << "the last run's pending hide must not take the new visual";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
