/*
 * Checks a countdown that switches its object off after DisableTime seconds and stands still
 * during a pause. A Pauser in the same world pauses and resumes the timer, which keeps the seconds
 * left and sets a new deadline from them on resume. Activation starts a full countdown, so a
 * reused object must shed the earlier one. Times are absolute, and many checks look a quarter of a
 * second before the deadline and then at it.
 */
#include "core/PausableTimedDisable.h"

#include <vector>

#include "RuntimeFixture.h"
#include "core/Pauser.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Records what the timed disable asks of its bar.
class FakeBar : public UI::Utility::ProgressDisplay {
public:
    // Kept in call order, with numbers as std::to_string writes them, six digits after the point.
    std::vector<std::string> calls;
    void SetProgress(float progress) override { calls.push_back("progress " + std::to_string(progress)); }
    void StopAnimation() override { calls.push_back("stop"); }
    void SetAnimationDuration(float seconds) override {
        calls.push_back("duration " + std::to_string(seconds));
    }
};

class PausableTimedDisableTest : public RuntimeFixture {
protected:
    // Built inactive so that the test decides when the countdown starts.
    Utility::PausableTimedDisable& MakeTimer(float disableTime) {
        auto& timer = Prepare<Utility::PausableTimedDisable>("Scarab");
        timer.DisableTime = disableTime;
        return timer;
    }
    bool Active(const Utility::PausableTimedDisable& timer) const {
        return timer.GetGameObject().ActiveInHierarchy();
    }
    // Steps to each time in turn and reports whether the object is still active there.
    std::vector<bool> ActiveAt(const Utility::PausableTimedDisable& timer,
                               std::initializer_list<float> times) {
        // Times must ascend, because the world's clock moves forward from one to the next and is
        // not rewound.
        std::vector<bool> states;
        for (float time : times) {
            StepTo(time);
            states.push_back(Active(timer));
        }
        return states;
    }

    Utility::Pauser& pauser = world.CreateGameObject("Pauser").AddComponent<Utility::Pauser>();
};

TEST_F(PausableTimedDisableTest, KeepsTheTimeLeftAcrossTwoPauses) {
    auto& timer = MakeTimer(10);
    timer.GetGameObject().SetActive(true);
    StepTo(4);
    pauser.PauseAll();
    EXPECT_FLOAT_EQ(timer.TimeRemainingOnPause, 6);
    EXPECT_EQ(ActiveAt(timer, {15, 20}), (std::vector<bool>{true, true}));
    pauser.ResumeAll();
    EXPECT_EQ(ActiveAt(timer, {22}), (std::vector<bool>{true}));
    pauser.PauseAll();
    EXPECT_FLOAT_EQ(timer.TimeRemainingOnPause, 4);
    EXPECT_EQ(ActiveAt(timer, {30}), (std::vector<bool>{true}));
    pauser.ResumeAll();
    // The resume at 20 with 6 left moves the deadline to 26. The pause at 22 leaves 4, so the
    // resume at 30 moves it to 34.
    EXPECT_EQ(ActiveAt(timer, {33.75f, 34}), (std::vector<bool>{true, false}));
}

TEST_F(PausableTimedDisableTest, RepeatedPauseAndResumeDoNotMoveTheDeadline) {
    auto& timer = MakeTimer(10);
    timer.GetGameObject().SetActive(true);
    StepTo(4);
    pauser.PauseAll();
    StepTo(8);
    pauser.PauseAll();
    StepTo(20);
    pauser.ResumeAll();
    StepTo(22);
    pauser.ResumeAll();
    // The first pause leaves 6 seconds and the first resume sets the deadline to 20 + 6 = 26.
    // Measuring again at the second pause would leave 2, and counting again at the second resume
    // would give 28.
    EXPECT_EQ(ActiveAt(timer, {25.75f, 26}), (std::vector<bool>{true, false}));
}

TEST_F(PausableTimedDisableTest, ReusedObjectIsNotSwitchedOffByItsEarlierCountdown) {
    struct Case {
        const char* name;
        std::function<void(Utility::PausableTimedDisable&)> betweenUses;
    };
    const std::vector<Case> cases = {
        {"deactivated and reactivated", [](auto& timer) { timer.GetGameObject().SetActive(false); }},
        // A restart asked for while inactive leaves a call pending when the object comes back.
        {"restarted while inactive",
         [](auto& timer) {
             timer.GetGameObject().SetActive(false);
             timer.Reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world's clock runs on between cases, so times are taken relative to this start.
        float start = Now();
        auto& timer = MakeTimer(10);
        timer.GetGameObject().SetActive(true);
        StepTo(start + 3);
        c.betweenUses(timer);
        StepTo(start + 5);
        timer.GetGameObject().SetActive(true);
        // The second use begins at +5 and so ends at +15. The first countdown would have ended at
        // +10, and the one restarted at +3 while inactive at +13; neither may switch the object
        // off.
        EXPECT_EQ(ActiveAt(timer, {start + 10, start + 14.75f, start + 15}),
                  (std::vector<bool>{true, true, false}));
    }
}

TEST_F(PausableTimedDisableTest, ObjectReusedDuringAPauseIsNotResumedWithItsOldTimeLeft) {
    auto& timer = MakeTimer(10);
    timer.GetGameObject().SetActive(true);
    StepTo(8);
    pauser.PauseAll();
    StepTo(9);
    timer.GetGameObject().SetActive(false);
    StepTo(10);
    timer.GetGameObject().SetActive(true);
    StepTo(11);
    pauser.ResumeAll();
    // The pause at 8 left 2 seconds, which the resume at 11 would turn into a deadline of 13. The
    // reuse at 10 discards them and counts the full 10 seconds to 20.
    EXPECT_EQ(ActiveAt(timer, {13, 19.75f, 20}), (std::vector<bool>{true, true, false}));
}

TEST_F(PausableTimedDisableTest, DrivesItsBar) {
    auto& timer = MakeTimer(10);
    // Prepared inactive, so the check after activation shows that the timer itself brings the bar
    // up.
    auto& bar = Prepare<FakeBar>("Time left");
    engine::GameObject& barObject = bar.GetGameObject();
    timer.ProgressBar = &bar;
    timer.GetGameObject().SetActive(true);
    EXPECT_TRUE(barObject.ActiveSelf());
    StepTo(4);
    pauser.PauseAll();
    StepTo(6);
    pauser.ResumeAll();
    // The pause stops the bar; the resume gives it the 6 seconds left and then a progress of 0.
    // Activation makes none of these calls.
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"stop", "duration 6.000000", "progress 0.000000"}));
    StepTo(12);
    EXPECT_FALSE(timer.GetGameObject().ActiveSelf());
    EXPECT_FALSE(barObject.ActiveSelf());
}

TEST_F(PausableTimedDisableTest, DeactivatedByOthersHidesItsBar) {
    auto& timer = MakeTimer(10);
    auto& bar = world.CreateGameObject("Time left").AddComponent<FakeBar>();
    timer.ProgressBar = &bar;
    timer.GetGameObject().SetActive(true);
    StepTo(1);
    timer.GetGameObject().SetActive(false);
    // At 1 second the deadline is far off, so the bar is hidden by the deactivation itself, not by
    // the countdown running out.
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
}

TEST_F(PausableTimedDisableTest, ResetCountsAgainFromTheFullTime) {
    auto& timer = MakeTimer(10);
    timer.GetGameObject().SetActive(true);
    StepTo(6);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.StartDisableTime, 6);
    // The reset at 6 moves the deadline to 16, and the check at 10 shows that the original one was
    // dropped.
    EXPECT_EQ(ActiveAt(timer, {10, 15.75f, 16}), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
