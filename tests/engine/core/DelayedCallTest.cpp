/*
 * Checks named calls that a component schedules on game time. StepFrames advances time by kDt per
 * frame, and Note builds callbacks that log the frame in which they ran. FrameCount holds the
 * running frame's index during a Step and has gone up once Step returns, so the first step is
 * frame 0 and a call due after n steps is logged at n - 1.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

using testing_support::Recorder;

namespace {

constexpr float kDt = 0.02f;

struct DelayedCallTest : ::testing::Test {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("caller");
    Recorder& caller = object.AddComponent<Recorder>();
    std::vector<std::string> calls;

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text + "@" + std::to_string(world.Time().FrameCount())); };
    }
};

TEST_F(DelayedCallTest, RunsAfterItsDelayInGameTime) {
    // 0.1 s is five steps of 0.02 s: four steps reach 0.08 and the fifth, frame 4, runs the call.
    caller.Invoke("Disable", 0.1f, Note("disable"));
    StepFrames(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(caller.IsInvoking("Disable"));
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"disable@4"}));
    EXPECT_FALSE(caller.IsInvoking("Disable"));
}

TEST_F(DelayedCallTest, ZeroOrNegativeDelayRunsNextFrame) {
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        calls.clear();
        caller.onFrame = [&](Recorder& self) {
            self.Invoke("Now", delay, Note("now"));
            self.onFrame = nullptr;
        };
        StepFrames(1);
        // The count has already moved on, so one less is the frame whose hook made the request.
        const auto scheduledIn = world.Time().FrameCount() - 1;
        EXPECT_TRUE(calls.empty());
        StepFrames(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"now@" + std::to_string(scheduledIn + 1)}));
    }
}

TEST_F(DelayedCallTest, SeveralCallsUnderOneNameAreCancelledTogether) {
    caller.Invoke("Spawn", 0.05f, Note("a"));
    caller.Invoke("Spawn", 0.10f, Note("b"));
    caller.Invoke("Other", 0.05f, Note("other"));
    caller.CancelInvoke("Spawn");
    EXPECT_FALSE(caller.IsInvoking("Spawn"));
    EXPECT_TRUE(caller.IsInvoking("Other"));
    StepFrames(10);
    // 0.05 isn't a multiple of the step: 0.04 is too early, so the call waits for 0.06, reached in
    // frame 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"other@2"}));
}

TEST_F(DelayedCallTest, CallsDueTogetherRunInRequestOrder) {
    caller.Invoke("b", 0.04f, Note("b"));
    caller.Invoke("a", 0.04f, Note("a"));
    caller.Invoke("c", 0.02f, Note("c"));
    StepFrames(3);
    // c is due at 0.02 and runs first although requested last; b and a share 0.04 and keep the
    // order of their requests.
    EXPECT_EQ(calls, (std::vector<std::string>{"c@0", "b@1", "a@1"}));
}

TEST_F(DelayedCallTest, KeepRunningWhileTheObjectIsInactive) {
    caller.Invoke("Disable", 0.04f, Note("disable"));
    object.SetActive(false);
    StepFrames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, EndWithTheComponent) {
    caller.Invoke("Disable", 0.04f, Note("disable"));
    world.Destroy(caller);
    StepFrames(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.DelayedCalls().PendingCount(), 0u);
}

TEST_F(DelayedCallTest, RepeatingCallsRunUntilCancelled) {
    caller.InvokeRepeating("Tick", 0.02f, 0.04f, Note("tick"));
    StepFrames(6);
    // First run at 0.02, then every 0.04 s, which is every second frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick@0", "tick@2", "tick@4"}));
    caller.CancelInvoke();
    StepFrames(4);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DelayedCallTest, ACallMayCancelItselfAndScheduleAgain) {
    caller.InvokeRepeating("Tick", 0.02f, 0.02f, [&] {
        calls.push_back("tick");
        // Cancelling has to come first: the other way round, it would also remove the new call of
        // the same name.
        caller.CancelInvoke("Tick");
        caller.Invoke("Tick", 0.02f, Note("again"));
    });
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "again@1"}));
}

}  // namespace
