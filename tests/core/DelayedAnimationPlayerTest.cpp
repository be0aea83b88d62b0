/*
 * Runs the component that sets an animator trigger after a random delay, one frame at a time in a
 * simulated world, and checks the firing times, the drawn delays and the name of the pending call.
 * MakePlayer builds the object and remembers its animator, and TriggerTimes then reads that
 * animator, so MakePlayer has to come first.
 */
#include "core/DelayedAnimationPlayer.h"

#include "SceneHelperWorld.h"
#include "engine/base/Random.h"

#include <set>

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::DelayedAnimationPlayer;

class DelayedAnimationPlayerTest : public SceneHelperWorld {
protected:
    DelayedAnimationPlayer& MakePlayer(float minDelay, float maxDelay) {
        engine::GameObject& object = world.CreateGameObject("Crow");
        // The object stays inactive until the trigger name and delays are set, so that the
        // component starts with these values and not its defaults.
        object.SetActive(false);
        animator = &object.AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters.push_back({"Caw", "Trigger", nullptr});
        engine::ControllerLayer layer;
        layer.States.push_back({"Idle", 1, true, 1, {}});
        controller->Layers.push_back(layer);
        animator->SetController(controller);
        auto& player = object.AddComponent<DelayedAnimationPlayer>();
        player.TriggerName = "Caw";
        player.MinDelay = minDelay;
        player.MaxDelay = maxDelay;
        object.SetActive(true);
        return player;
    }
    // Game times at which the trigger was seen set, reading it after every frame.
    std::vector<float> TriggerTimes(float seconds) {
        std::vector<float> times;
        // Adding one half rounds to the nearest frame. A quotient of 24.999 gives 25 frames, where
        // plain truncation would drop one.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            if (animator->IsTriggerSet("Caw")) {
                times.push_back(world.Time().Now());
                // Cleared by hand so that one firing is counted once; a trigger left set would be
                // seen again on the next frame.
                animator->ResetTrigger("Caw");
            }
        }
        return times;
    }
    // Null until MakePlayer runs, then the animator of the latest player. The game object owns it.
    engine::Animator* animator = nullptr;
};

TEST_F(DelayedAnimationPlayerTest, TheTriggerRepeatsAfterEachDelay) {
    DelayedAnimationPlayer& player = MakePlayer(0.5f, 0.5f);
    const std::vector<float> times = TriggerTimes(2.05f);
    // The expected times are 0.52, 1.02, 1.52 and 2.02 s, and a fifth would come after the 2.05 s
    // run. The tolerance below is just over one 0.02 s frame.
    ASSERT_EQ(times.size(), 4u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 0.02f + 0.5f * static_cast<float>(i + 1), 0.021f) << i;
    EXPECT_TRUE(player.IsInvoking("Animate")) << "the next call is always pending";
}

TEST_F(DelayedAnimationPlayerTest, DelaysAreDrawnWithinTheRange) {
    // A fixed seed on the shared generator makes the drawn delays repeat from run to run.
    engine::Random::Shared().Seed(3);
    DelayedAnimationPlayer& player = MakePlayer(0.2f, 0.6f);
    std::set<float> delays;
    for (int i = 0; i < 250; ++i) {
        RunFor(kFrame);
        delays.insert(player.Delay);
    }
    // 250 frames of 0.02 s make 5 s, and with delays of at most 0.6 s that leaves room for at
    // least eight draws. The set keeps only distinct values.
    EXPECT_GT(delays.size(), 5u);
    EXPECT_GE(*delays.begin(), 0.2f);
    EXPECT_LE(*delays.rbegin(), 0.6f);
}

TEST_F(DelayedAnimationPlayerTest, TheCallIsNamedAfterTheMethodName) {
    engine::GameObject& object = world.CreateGameObject("Bat");
    object.SetActive(false);
    auto& player = object.AddComponent<DelayedAnimationPlayer>();
    player.AnimateMethodName = "Flap";
    player.MinDelay = player.MaxDelay = 1;
    object.SetActive(true);
    RunFor(kFrame);
    EXPECT_TRUE(player.IsInvoking("Flap"));
    player.CancelInvoke("Flap");
    // Longer than the 1 s delay, so a call that survived the cancelling would have run and
    // scheduled its successor by now.
    RunFor(1.5f);
    EXPECT_FALSE(player.IsInvoking());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
