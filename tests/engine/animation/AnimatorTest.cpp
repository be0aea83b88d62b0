/*
 * Checks the animator at run time, frame by frame: which transition fires, how state time
 * advances, when events arrive and what an IK pass leaves behind. Tests build a controller with
 * Use, set parameters, advance the world, by 0.1 s a step unless told otherwise, and compare state
 * names, normalized time and the recorder's calls. Two rules explain the expected times: the
 * default state begins at 0 in Use and gains 0.1 s in the first step, while a state entered during
 * a step stands at 0 when that step ends. Within a frame events come before the IK pass.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

using namespace testing_support;
using engine::IkGoal;
using engine::IkHint;
using engine::LogLevel;

namespace {

using AnimatorTest = AnimatorFixture;

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires) {
    // Both transitions wait for the same trigger, so one SetTrigger may carry the animator only
    // one state further.
    Use({Parameter("Attack", "Trigger")},
        {Layer({State("Idle"), State("Attack"), State("Recover")},
               {Transition("Idle", "Attack", {When("Attack", "Trigger")}),
                Transition("Attack", "Recover", {When("Attack", "Trigger")})})});
    animator.SetTrigger("Attack");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    Steps(5);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");  // the second transition needs a trigger of its own
}

TEST_F(AnimatorTest, TriggerConsumedInOneLayerIsGoneForTheNextLayer) {
    auto layer = [] {
        return Layer({State("Idle"), State("Attack")},
                     {Transition("Idle", "Attack", {When("Attack", "Trigger")})});
    };
    // Layers are handled in order and share the parameters: layer 0 uses up the trigger before
    // layer 1 looks at it.
    Use({Parameter("Attack", "Trigger")}, {layer(), layer()});
    animator.SetTrigger("Attack");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(0), "Attack");
    EXPECT_EQ(animator.CurrentStateName(1), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseIt) {
    Use({Parameter("Next", "Trigger")},
        {Layer({State("Swing"), State("Rest")},
               {ExitTransition("Swing", "Rest", 0.5f, {When("Next", "Trigger")})})});
    animator.SetTrigger("Next");
    Steps(4);  // 0.4 s: the exit time has not come
    // A transition whose conditions hold but whose exit time is still ahead must not use up the
    // trigger, or the move at 0.5 s would be lost.
    EXPECT_TRUE(animator.IsTriggerSet("Next"));
    EXPECT_EQ(animator.CurrentStateName(), "Swing");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Rest");
    EXPECT_FALSE(animator.IsTriggerSet("Next"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    Use({Parameter("Attack", "Trigger")},
        {Layer({State("Idle"), State("Attack")},
               {Transition("Idle", "Attack", {When("Attack", "Trigger")})})});
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    Steps(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
    Use({Parameter("Walk", "Bool")}, {Layer({State("Idle", 1, true), State("Walk", 1, true)},
                                            {Transition("Idle", "Walk", {When("Walk", "If")}),
                                             Transition("Walk", "Idle", {When("Walk", "IfNot")})})});
    animator.SetBool("Walk", true);
    Steps(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);  // entered in the first frame, not restarted since
    EXPECT_TRUE(animator.GetBool("Walk"));
    animator.SetBool("Walk", false);
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionModesCompareAgainstTheThreshold) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool fires;
    };
    // Greater and Less are strict, so a value equal to the threshold fires neither: 0.5 against
    // 0.5 stays in A, while 0.6 against it moves to B with Greater.
    const Case cases[] = {
        {"Float", "Greater", 0.5f, 0.6f, true}, {"Float", "Greater", 0.5f, 0.5f, false},
        {"Float", "Less", 0.5f, 0.4f, true},    {"Float", "Less", 0.5f, 0.5f, false},
        {"Int", "Greater", 2, 3, true},         {"Int", "Less", 2, 2, false},
        {"Int", "Equals", 2, 2, true},          {"Int", "Equals", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.value));
        Use({Parameter("P", c.type)},
            {Layer({State("A"), State("B")}, {Transition("A", "B", {When("P", c.mode, c.threshold)})})});
        // The setter has to match the declared type; a mismatched one is refused with a warning
        // and would leave the value unchanged.
        if (std::string(c.type) == "Float")
            animator.SetFloat("P", c.value);
        else
            animator.SetInteger("P", static_cast<int>(c.value));
        Steps(1);
        EXPECT_EQ(animator.IsInState("B"), c.fires);
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesWhenTheStateEnds) {
    Use({}, {Layer({State("Attack"), State("Idle", 1, true)}, {ExitTransition("Attack", "Idle", 1)})});
    // Attack lasts 1 s and starts at 0 in Use, so nine steps reach 0.9 and the tenth brings the
    // exit time.
    Steps(9);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_NEAR(animator.NormalizedTime(), 0.9, 1e-5);
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeBelowOneIsCheckedOncePerLoop) {
    Use({Parameter("Stop", "Bool")}, {Layer({State("Run", 1, true), State("Halt")},
                                            {ExitTransition("Run", "Halt", 0.5f, {When("Stop", "If")})})});
    Steps(7);  // 0.7 s: the first 0.5 passed while Stop was false
    animator.SetBool("Stop", true);
    // Being past 0.5 is not enough: at 0.8 s Stop is true and a plain comparison would hold, yet
    // the state stays. The exit time has to be crossed again, which next happens at 1.5 s, in step
    // 15.
    Steps(7);  // 1.4 s
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    Steps(1);  // 1.5 s
    EXPECT_EQ(animator.CurrentStateName(), "Halt");
}

TEST_F(AnimatorTest, CrossFadePlaysBothStatesForItsDuration) {
    auto fade = Transition("Idle", "Run", {When("Go", "Trigger")});
    fade.Duration = 0.3f;
    Use({Parameter("Go", "Trigger")}, {Layer({State("Idle", 1, true), State("Run", 1, true)}, {fade})});
    animator.SetTrigger("Go");
    Steps(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.NextStateName(), "Run");
    // The fade starts with Run at 0 in the first step; three more steps use up its 0.3 s. Run then
    // becomes current with the time it gained during the fade, 0.3, and does not start over.
    Steps(3);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_NEAR(animator.NormalizedTime(), 0.3, 1e-5);
}

TEST_F(AnimatorTest, AnyStateTransitionMayRestartItsTargetUnlessToldNot) {
    for (bool toSelf : {true, false}) {
        SCOPED_TRACE(toSelf);
        auto any = Transition("Any", "Hit", {When("Hit", "Trigger")});
        any.CanTransitionToSelf = toSelf;
        Use({Parameter("Hit", "Trigger")}, {Layer({State("Idle"), State("Hit", 2)}, {any})});
        animator.SetTrigger("Hit");
        Steps(3);
        animator.SetTrigger("Hit");
        Steps(1);
        EXPECT_EQ(animator.CurrentStateName(), "Hit");
        // A restart begins at 0 in the frame it happens; otherwise the state ran on for 0.3 s of 2 s.
        EXPECT_NEAR(animator.NormalizedTime(), toSelf ? 0.0 : 0.15, 1e-5);
        // A transition barred from its own target does not use up the trigger, so it stays
        // pending.
        EXPECT_EQ(animator.IsTriggerSet("Hit"), !toSelf);
    }
}

TEST_F(AnimatorTest, SpeedScalesStateTime) {
    Use({}, {Layer({State("Idle", 2, true)}, {})});
    animator.Speed = 4;
    // 0.1 s at speed 4 is 0.4 s of state time, which is 0.2 of the 2 s state.
    Steps(1);
    EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
    animator.Speed = -1;  // holds
    Steps(1);
    EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndRefusesUnknownOnes) {
    Use({}, {Layer({State("Idle"), State("Die", 2)}, {})});
    // The start is a share of the state's length, not seconds, and the jump shows without a step.
    animator.Play("Die", -1, 0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.Play("Nope");
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Ghoul': no state 'Nope' to play"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOncePerName) {
    Use({Parameter("Walk", "Bool")}, {Layer({State("Idle")}, {})});
    // Repeated so that a warning per call would count 3; Jump and Walk each get a warning of their
    // own.
    for (int i = 0; i < 3; ++i) {
        animator.SetTrigger("Jump");
        animator.SetFloat("Walk", 1);
    }
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Ghoul': unknown parameter 'Jump'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Ghoul': parameter 'Walk' is a Bool, not a Float"),
              1u);
    EXPECT_FALSE(animator.GetBool("Walk"));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Use({}, {Layer({State("Idle", 1, true)}, {})});
    // Without this, enabling again would reset the time to 0 and hide whether the five disabled
    // steps had counted.
    animator.KeepStateOnDisable = true;
    Steps(2);
    animator.SetEnabled(false);
    Steps(5);
    animator.SetEnabled(true);
    EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Use({Parameter("Dead", "Bool")}, {Layer({State("Idle", 1, true), State("Dead", 1, true)},
                                                {Transition("Idle", "Dead", {When("Dead", "If")})})});
        animator.KeepStateOnDisable = keep;
        animator.SetBool("Dead", true);
        Steps(2);
        object.SetActive(false);  // a pooled enemy going back to its pool
        object.SetActive(true);
        EXPECT_EQ(animator.CurrentStateName(), keep ? "Dead" : "Idle");
        // Starting over covers the parameters too. Were Dead still true, the next step would take
        // an Idle animator straight back to Dead.
        EXPECT_EQ(animator.GetBool("Dead"), keep);
    }
}

TEST_F(AnimatorTest, EventFiresOnceWhenItsTimeIsPassed) {
    Use({}, {Layer({State("Attack", 1, false, {At(0.5f, "Hit")})}, {})});
    // Two seconds, twice the length of a state that does not loop: staying in it past its end must
    // not bring the event again.
    Steps(20);
    ASSERT_EQ(CallTimes("Hit").size(), 1u);
    EXPECT_NEAR(CallTimes("Hit")[0], 0.5, 1e-5);
}

TEST_F(AnimatorTest, EventOfALoopingStateFiresOncePerLoop) {
    Use({}, {Layer({State("Walk", 1, true, {At(0.5f, "Hit")})}, {})});
    Steps(25);
    std::vector<double> times = CallTimes("Hit");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.5, 1e-5);
    EXPECT_NEAR(times[1], 1.5, 1e-5);
    EXPECT_NEAR(times[2], 2.5, 1e-5);
}

TEST_F(AnimatorTest, LongFrameDeliversEveryLoopsEventInOrder) {
    // The events are listed with the later one first, so delivery must follow their times and not
    // the list.
    Use({}, {Layer({State("Spin", 0.1f, true, {At(0.8f, "Hit"), At(0.2f, "EndAttack", 7)})}, {})});
    Steps(1, 0.25f);                                 // 2.5 loops in one frame: marks 0.2, 0.8, 1.2, 1.8, 2.2
    recorder.calls.erase(recorder.calls.end() - 1);  // the IK pass
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"EndAttack:7", "Hit", "EndAttack:7", "Hit", "EndAttack:7"}));
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryWithItsArgument) {
    Use({Parameter("Attack", "Trigger")},
        {Layer({State("Idle"), State("Attack", 1, false, {At(0, "EndAttack", 2), At(0.1f, "EndAttack")})},
               {Transition("Idle", "Attack", {When("Attack", "Trigger")})})});
    Steps(1);
    animator.SetTrigger("Attack");
    Steps(1);  // enters Attack at 0
    EXPECT_TRUE(CallNames("End").empty());
    // The step that enters Attack delivers nothing, not even the event at 0. This one covers 0 to
    // 0.1 and brings both, the second with 0 because it has no argument.
    Steps(1);
    EXPECT_EQ(CallNames("End"), (std::vector<std::string>{"EndAttack:2", "EndAttack:0"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedWithFunctionAndObject) {
    // The recorder has no method of this name. The four steps pass the mark at 0.3 once, so one
    // error is expected.
    Use({}, {Layer({State("Attack", 1, false, {At(0.3f, "Roar")})}, {})});
    Steps(4);
    EXPECT_EQ(log.Count(LogLevel::Error, "AnimationEvent 'Roar' on object 'Ghoul' has no receiver"), 1u);
}

TEST_F(AnimatorTest, EventReachesEveryComponentThatHasTheMethodEnabledOrNot) {
    auto& second = object.AddComponent<AnimationRecorder>();
    second.SetEnabled(false);
    Use({}, {Layer({State("Attack", 1, false, {At(0.1f, "Hit")})}, {})});
    Steps(1);
    EXPECT_EQ(CallNames("Hit").size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);  // the event, but no IK pass for the disabled one
}

TEST_F(AnimatorTest, IkTargetsSetInThePassAreRecordedAndClearedNextPass) {
    const engine::Vec3 hand(1, 2, 3);
    const engine::Vec3 elbow(0, 1, 0);
    recorder.onIk = [&](AnimationRecorder&, int layer) {
        if (layer != 1)
            return;
        animator.SetIKPosition(IkGoal::RightHand, hand);
        // Weights are clamped to the range 0 to 1: 1.5 reads back as 1 and the -1 below as 0.
        animator.SetIKPositionWeight(IkGoal::RightHand, 1.5f);
        animator.SetIKRotationWeight(IkGoal::RightHand, -1);
        animator.SetIKHintPosition(IkHint::RightElbow, elbow);
        animator.SetIKHintPositionWeight(IkHint::RightElbow, 1);
    };
    Use({}, {Layer({State("Idle")}, {}), Layer({State("Aim")}, {})});
    Steps(1);
    EXPECT_EQ(CallNames("IK"), (std::vector<std::string>{"IK:0", "IK:1"}));
    EXPECT_EQ(animator.IKGoal(IkGoal::RightHand).position, hand);
    EXPECT_FLOAT_EQ(animator.IKGoal(IkGoal::RightHand).positionWeight, 1);
    EXPECT_FLOAT_EQ(animator.IKGoal(IkGoal::RightHand).rotationWeight, 0);
    EXPECT_EQ(animator.IKHint(IkHint::RightElbow).position, elbow);
    EXPECT_FLOAT_EQ(animator.IKGoal(IkGoal::LeftHand).positionWeight, 0);
    recorder.onIk = nullptr;  // the gun's markers are gone
    // Targets hold for one frame only: with nothing setting them again, this step leaves the
    // weights at 0.
    Steps(1);
    EXPECT_FLOAT_EQ(animator.IKGoal(IkGoal::RightHand).positionWeight, 0);
    EXPECT_FLOAT_EQ(animator.IKHint(IkHint::RightElbow).positionWeight, 0);
}

TEST_F(AnimatorTest, ReceiverThatDeactivatesTheObjectEndsTheFramesEvents) {
    // Both events sit at the same mark, so they come due in one step, in listed order. The first
    // one's hook deactivates the object, and the second is then no longer delivered.
    Use({}, {Layer({State("Die", 1, false, {At(0.1f, "EndAttack", 1), At(0.1f, "Hit")})}, {})});
    recorder.onEvent = [&](AnimationRecorder&, const std::string&) { object.SetActive(false); };
    Steps(1);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"EndAttack:1"}));  // no Hit, no IK pass
}

}  // namespace
