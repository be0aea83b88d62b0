/*
 * Drives a bar through a simulated world at 60 frames a second and judges it by the image's fill
 * and the number of completions. SetUp builds the object and subscribes the counter, a test starts
 * an animation with SetProgress, and Run lets time pass while recording the fill of each frame.
 * The bar advances only while frames are stepped, so what a call does at once can be checked
 * before Run, and what takes time after it.
 */
#pragma once
// Behaviour both animated progress bars share (the game's QuarnSoftware::Dunmarch::UI and the
// toolkit's QuarnSoftware::UI::Utility SimpleProgressBar), as a typed test suite. Each bar's test
// file instantiates it:
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(GameBar, ProgressBarContract, ::testing::Types<TheBar>);

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Testing {

template <class Bar>
class ProgressBarContract : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::GameObject& object = world.CreateGameObject("Health Bar");
        object.SetActive(false);  // fields first, as a scene sets them
        image = &object.template AddComponent<engine::Image>();
        image->SetFillAmount(0);  // an image starts full
        bar = &object.template AddComponent<Bar>();
        bar->ProgressBarImage = image;
        object.SetActive(true);
        // Subscribed before any test adds a listener of its own, so the count is already raised
        // when that listener runs.
        bar->OnCompleted.Subscribe([this] { ++completions; });
    }

    float Fill() const { return image->FillAmount(); }

    // Runs frames for the given seconds; answers the fill after each frame.
    std::vector<float> Run(float seconds) {
        std::vector<float> fills;
        const float end = world.Time().Now() + seconds;
        // The half frame of slack absorbs rounding in the summed time. For 0.25 seconds it runs 15
        // frames; comparing the bare time could add a sixteenth.
        while (world.Time().Now() + kFrame / 2 < end) {
            world.Step(kFrame);
            fills.push_back(Fill());
        }
        return fills;
    }

    // Declared before the world, so it is built first and destroyed last and covers the world's
    // whole life.
    engine::LogCapture log;
    engine::World world;
    engine::Image* image = nullptr;
    Bar* bar = nullptr;
    int completions = 0;
};

TYPED_TEST_SUITE_P(ProgressBarContract);

TYPED_TEST_P(ProgressBarContract, AnimatesInStepsAndEndsExactlyOnTheTarget) {
    this->bar->SetProgressImmediate(0.2f);
    this->bar->SetProgress(0.8f);
    EXPECT_FLOAT_EQ(this->Fill(), 0.2f);  // the first step runs at once and shows the start
    const std::vector<float> fills = this->Run(0.75f);
    // Starts at one for the step that SetProgress has already run; after that, each change between
    // neighbouring frames counts as a step.
    int steps = 1;
    for (std::size_t i = 1; i < fills.size(); ++i)
        steps += fills[i] != fills[i - 1];
    // A range, because steps can only fall on frame boundaries and their exact number depends on
    // rounding.
    EXPECT_GE(steps, 13);
    EXPECT_LE(steps, 16);
    // Still short of the target before the animation time is over.
    const std::size_t framesBeforeEnd = static_cast<std::size_t>(0.45f / this->kFrame);
    EXPECT_LT(fills[framesBeforeEnd], 0.8f);
    // Exact on purpose: the end must be the target itself, not a sum of increments that comes
    // close to it.
    EXPECT_EQ(this->Fill(), 0.8f);
    EXPECT_EQ(this->completions, 1);
}

TYPED_TEST_P(ProgressBarContract, RestartGoesOnFromTheFillReachedAndOnlyItCompletes) {
    this->bar->SetProgress(1.0f);
    this->Run(0.25f);
    const float reached = this->Fill();
    // Wide bounds: they only make sure that the restart happens well inside the animation.
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    this->bar->SetProgress(0.0f);
    EXPECT_FLOAT_EQ(this->Fill(), reached);
    this->Run(0.3f);
    EXPECT_EQ(this->completions, 0);
    EXPECT_GT(this->Fill(), 0.0f);
    // By now 0.85 seconds have passed since the first call, so an animation left running would
    // have completed too and made the count 2.
    this->Run(0.3f);
    EXPECT_EQ(this->Fill(), 0.0f);
    EXPECT_EQ(this->completions, 1);
}

TYPED_TEST_P(ProgressBarContract, ListenerMayStartTheNextAnimationFromTheCompletion) {
    float fillWhenRestarted = -1;
    this->bar->OnCompleted.Subscribe([this, &fillWhenRestarted] {
        // The restarted animation completes as well and calls this listener again; without the
        // guard it would start a new one every time.
        if (this->completions != 1)
            return;
        this->bar->SetProgress(0.3f);
        fillWhenRestarted = this->Fill();
    });
    this->bar->SetProgress(0.9f);
    this->Run(0.6f);
    EXPECT_EQ(this->completions, 1);
    // The restart begins at the value just reached, which also shows that the fill was final
    // before the listeners were told.
    EXPECT_FLOAT_EQ(fillWhenRestarted, 0.9f);
    EXPECT_GT(this->Fill(), 0.3f);  // the second animation runs over time, not at once
    this->Run(0.6f);
    EXPECT_EQ(this->completions, 2);
    EXPECT_EQ(this->Fill(), 0.3f);
}

TYPED_TEST_P(ProgressBarContract, ResetShowsZeroAtOnceWithoutCompletion) {
    this->bar->SetProgress(1.0f);
    this->Run(0.2f);
    this->bar->Reset();
    EXPECT_EQ(this->Fill(), 0.0f);
    // Longer than a whole animation, so a step left over after the reset would show.
    this->Run(1.0f);
    EXPECT_EQ(this->Fill(), 0.0f);
    EXPECT_EQ(this->completions, 0);
}

TYPED_TEST_P(ProgressBarContract, ImmediateValueShowsUntilTheNextStep) {
    this->bar->SetProgress(1.0f);
    this->Run(0.1f);
    // Overrides the shown fill but does not cancel the animation, which takes over again and still
    // ends at 1.
    this->bar->SetProgressImmediate(0.05f);
    EXPECT_FLOAT_EQ(this->Fill(), 0.05f);
    const std::vector<float> fills = this->Run(0.6f);
    EXPECT_GT(fills.back(), 0.05f);
    EXPECT_EQ(this->Fill(), 1.0f);
    EXPECT_EQ(this->completions, 1);
}

TYPED_TEST_P(ProgressBarContract, AnimateFromZeroDropsThenClimbs) {
    this->bar->SetProgressImmediate(0.9f);
    this->bar->AnimateFromZero(0.5f);
    EXPECT_EQ(this->Fill(), 0.0f);
    const std::vector<float> fills = this->Run(0.6f);
    // The drop to zero happened inside the call, so the recorded frames may only rise or hold.
    for (std::size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_EQ(this->Fill(), 0.5f);
}

TYPED_TEST_P(ProgressBarContract, OutOfRangeIsLoggedAndTheFillStopsFull) {
    // The value is accepted with a warning and the animation still runs and completes; the fill
    // itself ends at 1, not 1.5.
    this->bar->SetProgress(1.5f);
    EXPECT_EQ(this->log.CountContaining(engine::LogLevel::Warning, "outside of the range of 0-1 is invalid"),
              1u);
    this->Run(0.6f);
    EXPECT_EQ(this->Fill(), 1.0f);
    EXPECT_EQ(this->completions, 1);
}

TYPED_TEST_P(ProgressBarContract, ZeroAnimationTimeEndsInsideTheCall) {
    this->bar->AnimationTime = 0;
    this->bar->SetProgress(0.6f);
    // No frame is stepped before these checks: both the fill and the completion must come from
    // within SetProgress.
    EXPECT_EQ(this->Fill(), 0.6f);
    EXPECT_EQ(this->completions, 1);
}

// A test added above must be listed here as well; gtest reports an unlisted one as an error.
REGISTER_TYPED_TEST_SUITE_P(ProgressBarContract, AnimatesInStepsAndEndsExactlyOnTheTarget,
                            RestartGoesOnFromTheFillReachedAndOnlyItCompletes,
                            ListenerMayStartTheNextAnimationFromTheCompletion,
                            ResetShowsZeroAtOnceWithoutCompletion, ImmediateValueShowsUntilTheNextStep,
                            AnimateFromZeroDropsThenClimbs, OutOfRangeIsLoggedAndTheFillStopsFull,
                            ZeroAnimationTimeEndsInsideTheCall);

}  // namespace QuarnSoftware::Testing
