/*
 * Runs the shared progress bar contract on the toolkit's bar and adds tests for what that bar does
 * beyond it: its Progress value, stopping an animation and working with a timer that can be
 * paused. The extra fixture derives from the contract's fixture to reuse its bar, fill reading and
 * completion count.
 */
#include "ui_toolkit/SimpleProgressBar.h"

#include "core/GlobalGameVariables.h"
#include "core/PausableTimedDisable.h"
#include "core/Pauser.h"
#include "tests/core/ProgressBarContract.h"

namespace QuarnSoftware::Testing {
namespace {

using ToolkitBar = UI::Utility::SimpleProgressBar;

INSTANTIATE_TYPED_TEST_SUITE_P(ToolkitBar, ProgressBarContract, ::testing::Types<ToolkitBar>);

class ToolkitProgressBarTest : public ProgressBarContract<ToolkitBar> {};

TEST_F(ToolkitProgressBarTest, ProgressFollowsTheShownFill) {
    bar->SetProgress(0.6f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(bar->Progress, Fill());
    EXPECT_GT(bar->Progress, 0.0f);
    Run(0.5f);
    // The exact comparison holds only if the animation ends on the target itself, not on a last
    // step near it.
    EXPECT_EQ(bar->Progress, 0.6f);
    bar->Reset();
    EXPECT_EQ(bar->Progress, 0.0f);
}

TEST_F(ToolkitProgressBarTest, ImmediateKeepsTheValuePassedInProgress) {
    bar->SetProgressImmediate(1.25f);
    EXPECT_EQ(bar->Progress, 1.25f);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "Progress 1.25 outside of the range of 0-1 is invalid. Unexpected results may occur."),
        1u);
}

TEST_F(ToolkitProgressBarTest, StopAnimationKeepsTheFillWithoutCompletion) {
    bar->SetProgress(1.0f);
    Run(0.2f);
    const float reached = Fill();
    bar->StopAnimation();
    Run(1.0f);
    EXPECT_EQ(Fill(), reached);
    EXPECT_EQ(completions, 0);
}

TEST_F(ToolkitProgressBarTest, TimedDisableCountsItsBarDownAfterAPause) {
    Dunmarch::Utility::GlobalGameVariables::ResetInstance();
    engine::GameObject& scarab = world.CreateGameObject("Scarab");
    // The object stays inactive until the timer and bar are set up, so activation sees the final
    // values.
    scarab.SetActive(false);
    auto& timer = scarab.AddComponent<Dunmarch::Utility::PausableTimedDisable>();
    timer.DisableTime = 2;
    timer.ProgressBar = bar;
    bar->SetProgressImmediate(1.0f);
    bar->AnimationTime = 2;
    scarab.SetActive(true);
    bar->SetProgress(0.0f);
    auto& pauser = world.CreateGameObject("Pauser").AddComponent<Dunmarch::Utility::Pauser>();
    Run(1.0f);
    pauser.PauseAll();
    const float atPause = Fill();
    EXPECT_NEAR(atPause, 0.5f, 0.05f);
    Run(3.0f);
    EXPECT_EQ(Fill(), atPause);
    pauser.ResumeAll();
    // One of the two seconds has passed, so resuming leaves an animation time of 1.
    EXPECT_FLOAT_EQ(bar->AnimationTime, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(Fill(), atPause / 2, 0.05f);
    EXPECT_TRUE(scarab.ActiveSelf());
    // Unpaused time is now 1 + 0.5 + 0.55 = 2.05 s, just past DisableTime; the 3 s spent paused do
    // not count.
    Run(0.55f);
    EXPECT_FALSE(scarab.ActiveSelf());
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace QuarnSoftware::Testing
