/*
 * Tests the link between a slider and its text in both directions: numbers formatted into a label
 * or an input field, and typed text parsed back into a slider value. The display components find
 * their text target on their own object. They do not listen to a slider by themselves, so the last
 * test connects the two through the slider's event.
 */
#include "ui_toolkit/SliderValueDisplay.h"

#include "ToolkitWorld.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::InputFieldSliderValueDisplay;
using UI::SliderValueDisplay;
using UI::SliderValueSetter;

class SliderValueDisplayTest : public ToolkitWorld {};

TEST_F(SliderValueDisplayTest, TheLabelShowsTheValueWithItsDecimals) {
    struct Case {
        float value;
        int decimals;
        std::string shown;
    };
    // Halves round away from zero: 0.25 with one decimal gives 0.3, where rounding to even would
    // give 0.2. A negative count of decimals acts as 0, so 0.75 gives 1.
    const std::vector<Case> cases = {
        {0.5f, 0, "1"},   {0.25f, 1, "0.3"}, {1234.5f, 2, "1,234.50"},
        {-3.0f, 0, "-3"}, {0.75f, -2, "1"},  {12.0f, 3, "12.000"},
    };
    engine::GameObject& object = Make("Volume Label");
    object.AddComponent<engine::Text>();
    auto& display = object.AddComponent<SliderValueDisplay>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        display.Decimals = c.decimals;
        display.SetText(c.value);
        EXPECT_EQ(object.GetComponent<engine::Text>()->GetText(), c.shown);
    }
}

TEST_F(SliderValueDisplayTest, TheInputFieldShowsTwoDecimalsByDefault) {
    engine::GameObject& object = Make("Sensitivity Field");
    auto& field = object.AddComponent<engine::InputField>();
    auto& display = object.AddComponent<InputFieldSliderValueDisplay>();
    display.SetValue(2.5f);
    EXPECT_EQ(field.GetText(), "2.50");
}

TEST_F(SliderValueDisplayTest, TypedNumbersMoveTheSliderAndOtherTextDoesNot) {
    struct Case {
        std::string text;
        float value;
    };
    // The cases share one slider and depend on their order: refused text must keep the value of
    // the case before, as "abc" keeps 7 and "NaN" keeps 4. A comma groups digits, so "2,5" reads
    // as 25 and is clamped to 10.
    const std::vector<Case> cases = {
        {"3.5", 3.5f}, {"  7 ", 7.0f}, {"abc", 7.0f}, {"", 7.0f},       {"1,234.5", 10.0f},
        {"-2", 0.0f},  {"4e0", 4.0f},  {"NaN", 4.0f}, {"1e300", 10.0f}, {"2,5", 10.0f},
    };
    engine::GameObject& object = Make("Sensitivity Slider");
    auto& slider = object.AddComponent<engine::Slider>();
    slider.MaxValue = 10;
    auto& setter = object.AddComponent<SliderValueSetter>();
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        setter.SetValue(c.text);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
    }
}

TEST_F(SliderValueDisplayTest, TheSliderEventDrivesTheDisplay) {
    engine::GameObject& object = Make("Music");
    auto& slider = object.AddComponent<engine::Slider>();
    slider.MaxValue = 100;
    engine::GameObject& labelObject = Make("Music Label");
    auto& label = labelObject.AddComponent<engine::Text>();
    auto& display = labelObject.AddComponent<SliderValueDisplay>();
    slider.OnValueChanged.Subscribe([&](float value) { display.SetText(value); });
    // The slider clamps before it raises the event, so the label receives 100 and not 1234.
    slider.SetValue(1234);
    EXPECT_EQ(label.GetText(), "100");
    slider.SetValue(42.4f);
    EXPECT_EQ(label.GetText(), "42");
}

}  // namespace
}  // namespace QuarnSoftware::Testing
