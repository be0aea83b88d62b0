/*
 * These tests start coroutines on a component and step the world by hand to check in which frame
 * each one resumes or ends. Runner supplies small routines that write to its journal, often with
 * the frame count, so that a single comparison shows both order and timing. A routine runs up to
 * its first wait inside StartRoutine; later parts run inside World::Step. The remaining tests
 * cover what ends a routine early: stopping all, deactivating the object or destroying the
 * component.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Length of one step in seconds. The frame numbers expected for timed waits depend on it.
constexpr float kDt = 0.02f;

class Runner : public engine::Component {
    DUNMARCH_COMPONENT(Runner)
public:
    Journal journal;
    bool recordLateFrames = false;

    // Writes one entry per frame, such as "s1@0" for the second entry in frame 0. It also waits
    // after the last entry, so it needs one more frame to finish than it has entries left to
    // write.
    engine::Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back(name + std::to_string(i) + "@" + std::to_string(GetWorld().Time().FrameCount()));
            co_await engine::wait::NextFrame{};
        }
    }
    engine::Routine WaitSeconds(float seconds) {
        journal.push_back("before");
        co_await engine::wait::Seconds{seconds};
        journal.push_back("after@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    // Stops the routine it is running in. The code up to the next co_await still runs, and "never"
    // would show that the routine had been resumed after it.
    engine::Routine StopEverything() {
        journal.push_back("stopping");
        StopAllRoutines();
        co_await engine::wait::NextFrame{};
        journal.push_back("never");
    }
    engine::Routine WaitFor(engine::RoutineHandle routine) {
        co_await routine;
        journal.push_back("joined@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    engine::Routine EndOfFrame() {
        co_await engine::wait::EndOfFrame{};
        journal.push_back("end-of-frame");
    }

protected:
    void OnLateFrame() override {
        if (recordLateFrames) journal.push_back("late");
    }
};

const engine::TypeInfo& Runner::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Runner, engine::Component>("Runner", [](auto&) {});
    return type;
}

struct RoutineTest : ::testing::Test {
    engine::World world;
    // The references below depend on the order of declaration: world first, then the object, then
    // its component.
    engine::GameObject& object = world.CreateGameObject("runner");
    Runner& runner = object.AddComponent<Runner>();
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    auto handle = runner.StartRoutine(runner.Steps("s", 3));
    EXPECT_EQ(runner.journal, (Journal{"s0@0"}));
    EXPECT_TRUE(runner.IsRunning(handle));
    StepFrames(3);
    // The first entry comes from StartRoutine. The first step still counts as frame 0 and gives
    // s1@0, the second gives s2@1, and the third only lets the loop run out, which ends the
    // routine.
    EXPECT_EQ(runner.journal, (Journal{"s0@0", "s1@0", "s2@1"}));
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST(RoutineWaitTest, SecondsLastAtLeastOneFrame) {
    struct Case {
        float seconds;
        int framesLater;  // index of the resuming frame, counted from the first frame after the start
    };
    // With steps of 0.02, a wait of 0.03 is not over after one step (0.02) but after two (0.04),
    // which is index 1. A wait of 0.1 takes five steps, index 4. Zero and negative waits still
    // cost one frame.
    for (const Case& c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.03f, 1}, Case{0.1f, 4}}) {
        SCOPED_TRACE(c.seconds);
        engine::World world;
        Runner& runner = world.CreateGameObject("runner").AddComponent<Runner>();
        // One step is made first so that the wait starts from a clock that is already running. The
        // count read below is the number the next step will run under.
        world.Step(kDt);
        const auto firstFrameAfterStart = world.Time().FrameCount();
        runner.StartRoutine(runner.WaitSeconds(c.seconds));
        for (int i = 0; i < 7; ++i) world.Step(kDt);
        EXPECT_EQ(runner.journal, (Journal{"before", "after@" + std::to_string(firstFrameAfterStart + c.framesLater)}));
    }
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    runner.StartRoutine(runner.Steps("s", 5));
    runner.StartRoutine(runner.StopEverything());
    StepFrames(3);
    // The other routine is stopped too: it has written s0 and gets no further, although three
    // frames pass.
    EXPECT_EQ(runner.journal, (Journal{"s0@0", "stopping"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    runner.StartRoutine(runner.Steps("a", 4));
    runner.SetEnabled(false);
    StepFrames(1);
    // One entry is from the start and one from the frame stepped while the component was disabled.
    // The count then stays at 2 once the object is inactive.
    EXPECT_EQ(runner.journal.size(), 2u);
    object.SetActive(false);
    StepFrames(3);
    EXPECT_EQ(runner.journal.size(), 2u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    engine::LogCapture log;
    object.SetActive(false);
    auto handle = runner.StartRoutine(runner.Steps("s", 2));
    EXPECT_FALSE(handle);
    // The routine object was created by the call to Steps, but its body has not begun: an empty
    // journal shows that a refused start does not run even the first part.
    EXPECT_TRUE(runner.journal.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Routine couldn't be started"), 1u);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
    runner.StartRoutine(runner.Steps("s", 10));
    world.Destroy(runner);
    StepFrames(2);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, UntilIsCheckedOncePerFrame) {
    int checks = 0;
    bool open = false;
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine's
    // frame. The lambda therefore has a name and stays in scope until the routine has ended; a
    // temporary would leave it with dangling references.
    auto waiter = [&]() -> engine::Routine {
        co_await engine::wait::Until{[&] {
            ++checks;
            return open;
        }};
        runner.journal.push_back("open");
    };
    runner.StartRoutine(waiter());
    StepFrames(3);
    // Three steps give three checks, so starting the routine adds none of its own.
    EXPECT_EQ(checks, 3);
    open = true;
    StepFrames(1);
    EXPECT_EQ(runner.journal, (Journal{"open"}));
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    auto inner = runner.StartRoutine(runner.Steps("s", 2));
    runner.StartRoutine(runner.WaitFor(inner));
    StepFrames(3);
    // The inner routine ends in the second step, which is frame 1, and the waiting one goes on
    // within that same frame.
    EXPECT_EQ(runner.journal, (Journal{"s0@0", "s1@0", "joined@1"}));
    runner.journal.clear();
    runner.StartRoutine(runner.WaitFor(inner));  // already over: goes on at once
    EXPECT_EQ(runner.journal, (Journal{"joined@3"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateFrameHooks) {
    runner.recordLateFrames = true;
    world.Step(kDt);
    // Drops the "late" entry of the step above, so that the comparison covers one frame only.
    runner.journal.clear();
    runner.StartRoutine(runner.EndOfFrame());
    world.Step(kDt);
    EXPECT_EQ(runner.journal, (Journal{"late", "end-of-frame"}));
}

}  // namespace
