/*
 * Runs the shared progress bar contract against the game's bar and adds cases for this bar: image
 * setup on activation, the exact range warning, listener order and a step rate of zero. The
 * fixture derives from the contract, so the ready-made bar and the helpers that run it come
 * through that base.
 */
#include "core/SimpleProgressBar.h"

#include "ProgressBarContract.h"

namespace QuarnSoftware::Testing {
namespace {

using GameBar = Dunmarch::UI::SimpleProgressBar;

INSTANTIATE_TYPED_TEST_SUITE_P(GameBar, ProgressBarContract, ::testing::Types<GameBar>);

class GameProgressBarTest : public ProgressBarContract<GameBar> {};

TEST_F(GameProgressBarTest, SetsUpItsImageWhenCreated) {
    engine::GameObject& object = world.CreateGameObject("Radial");
    // Stays inactive until the image and fill method are assigned, because activation is what
    // copies the fill settings to the image.
    object.SetActive(false);
    auto& radialImage = object.AddComponent<engine::Image>();
    auto& radial = object.AddComponent<GameBar>();
    radial.ProgressBarImage = &radialImage;
    radial.FillMethod = engine::FillMethod::Radial360;
    object.SetActive(true);
    EXPECT_EQ(radialImage.GetImageType(), engine::ImageType::Filled);
    EXPECT_EQ(radialImage.GetFillMethod(), engine::FillMethod::Radial360);
}

TEST_F(GameProgressBarTest, OutOfRangeWarningIsTheFixedText) {
    bar->SetProgressImmediate(-0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Progress outside of the range of 0-1 is invalid. Unexpected results may occur."),
              1u);
    // The value is clamped as well as reported: -0.5 leaves the fill at 0.
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(GameProgressBarTest, CompletionListenersRunInSubscriptionOrder) {
    std::vector<int> order;
    bar->OnCompleted.Subscribe([&] { order.push_back(1); });
    bar->OnCompleted.Subscribe([&] { order.push_back(2); });
    // Half is enough to complete: OnCompleted marks the end of the animation towards the requested
    // value, not a full bar.
    bar->SetProgress(0.5f);
    Run(0.6f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(GameProgressBarTest, NonPositiveStepRateStepsEveryFrame) {
    engine::GameObject& object = world.CreateGameObject("Broken Bar");
    object.SetActive(false);
    auto& brokenImage = object.AddComponent<engine::Image>();
    auto& broken = object.AddComponent<GameBar>();
    broken.ProgressBarImage = &brokenImage;
    // A rate of 0 gives no usable step interval. The bar warns about it on activation, and the
    // animation still reaches 1 within the 0.6 s run below.
    broken.AnimationFPS = 0;
    object.SetActive(true);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Broken Bar has AnimationFPS 0"), 1u);
    broken.SetProgress(1.0f);
    Run(0.6f);
    EXPECT_EQ(brokenImage.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
