/*
 * Checks the value rules of a slider: what a write stores, how the range maps to 0..1, and how
 * arrow keys step it. A write is clamped to the range in force and rounded if whole numbers are
 * asked for. The range fields can change afterwards without a write, so reading clamps as well.
 */
#include <cmath>
#include <limits>

#include "UiTestWorld.h"
#include "engine/ui/Slider.h"

namespace {

using testing_support::UiTestWorld;

class SliderTest : public UiTestWorld {};

TEST_F(SliderTest, ClampsAndRoundsEveryWrite) {
    struct Case {
        float min, max;
        bool whole;
        float written, expected;
    };
    // Whole-number cases hold to both rules: 12.7 ends at the bound 10, not at 13. NaN, which no
    // comparison would catch, becomes the lower bound.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 1.5f, 1.0f},
        {0, 1, false, -2.0f, 0.0f},   {0, 10, true, 3.4f, 3.0f},
        {0, 10, true, 3.6f, 4.0f},    {0, 10, true, 12.7f, 10.0f},
        {-5, 5, true, -4.5f, -5.0f},  // rounds half away from zero
        {10, 0, false, 4.0f, 4.0f},   // reversed bounds still bound the value
        {10, 0, false, 12.0f, 10.0f}, {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    auto& slider = MakeWidget<engine::Slider>("Slider");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.min << ".." << c.max << (c.whole ? " whole" : "") << " <- " << c.written);
        slider.MinValue = c.min;
        slider.MaxValue = c.max;
        slider.WholeNumbers = c.whole;
        // One slider serves all cases, so its old value may lie outside the new range until this
        // write replaces it.
        slider.SetValueWithoutNotify(c.written);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected);
    }
}

TEST_F(SliderTest, NormalizedValueMapsTheRange) {
    auto& slider = MakeWidget<engine::Slider>("Slider");
    slider.MinValue = 10;
    slider.MaxValue = 20;
    slider.SetValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25. In the other direction 2.0 is held to 1 and gives the
    // maximum, 20.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    slider.SetNormalizedValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 20.0f);
    slider.MaxValue = 10;
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.0f) << "an empty range must not divide by zero";
}

TEST_F(SliderTest, ChangingTheRangeClampsTheValueRead) {
    auto& slider = MakeWidget<engine::Slider>("Slider");
    slider.MaxValue = 100;
    slider.SetValue(80);
    // Nothing is written after the range shrinks, so the stored 80 has to be limited when it is
    // read.
    slider.MaxValue = 50;
    EXPECT_FLOAT_EQ(slider.Value(), 50.0f);
}

TEST_F(SliderTest, ArrowKeysAlongTheSliderStepTheValue) {
    auto& slider = MakeWidget<engine::Slider>("Slider");
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    slider.SetValue(5);
    // Navigate acts on the selected widget, so the slider must be selected first.
    slider.Select();
    // Along the slider's own axis a move changes the value instead of the selection. With whole
    // numbers a step is 1, so the value goes 5, 6, 5, 4.
    Events().Navigate(engine::MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
    Events().Navigate(engine::MoveDirection::Left);
    Events().Navigate(engine::MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
}

}  // namespace
