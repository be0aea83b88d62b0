/*
 * Checks how animators and a world's animation system find each other. An animator needs the
 * system to advance, a system added late still takes in animators that are already enabled, and
 * destroyed, deactivated or disabled ones drop out of its count. Time moves only through
 * World::Step, and the log capture is declared before the world so that it outlives it.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

std::shared_ptr<engine::AnimatorController> Looping() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Layers = {Layer({State("Idle", 1, true)}, {})};
    return controller;
}

TEST(AnimationSystemTest, AnimatorWithoutSystemWarnsOnceAndHoldsStill) {
    engine::LogCapture log;
    engine::World world;
    auto& object = world.CreateGameObject("Page");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(Looping());
    // A second enable gives the warning another chance to appear, so the count of exactly one
    // below shows that it is not repeated.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(animator.NormalizedTime(), 0);
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "Animator on 'Page': the world has no AnimationSystem; the animator does not advance"),
        1u);
}

TEST(AnimationSystemTest, PicksUpAnimatorsEnabledBeforeItWasAdded) {
    engine::LogCapture log;
    engine::World world;
    auto& animator = world.CreateGameObject("Early").AddComponent<engine::Animator>();
    animator.SetController(Looping());
    auto& system = world.AddSystem<engine::AnimationSystem>(world);
    // Idle lasts 1 s, so one step of 0.1 s must bring normalized time to 0.1.
    world.Step(0.1f);
    EXPECT_EQ(system.AnimatorCount(), 1u);
    EXPECT_NEAR(animator.NormalizedTime(), 0.1, 1e-5);
}

TEST(AnimationSystemTest, ForgetsDisabledAndDestroyedAnimators) {
    engine::LogCapture log;
    engine::World world;
    auto& system = world.AddSystem<engine::AnimationSystem>(world);
    auto& kept = world.CreateGameObject("Kept").AddComponent<engine::Animator>();
    auto& gone = world.CreateGameObject("Gone");
    gone.AddComponent<engine::Animator>();
    auto& hidden = world.CreateGameObject("Hidden");
    hidden.AddComponent<engine::Animator>();
    EXPECT_EQ(system.AnimatorCount(), 3u);
    world.Destroy(gone);
    hidden.SetActive(false);
    world.Step(0.1f);
    EXPECT_EQ(system.AnimatorCount(), 1u);
    // No step follows this, so the system has to drop the animator at once.
    kept.SetEnabled(false);
    EXPECT_EQ(system.AnimatorCount(), 0u);
}

}  // namespace
