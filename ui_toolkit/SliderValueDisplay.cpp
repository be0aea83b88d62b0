/*
 * Connects a slider with text in both directions. Two components write a number into a label or an
 * input field through the shared FormatSliderValue, and a third parses typed text and hands the
 * number to the slider. They find their target on their own object at creation and do nothing when
 * it is missing.
 */
#include "ui_toolkit/SliderValueDisplay.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::UI {

namespace {

// The number formats take at most this many decimals.
constexpr int kMaxDecimals = 99;

}  // namespace

// Formats twice: the decimals are first put into the pattern, and the result is the format for the
// value. With a pattern of "N{0}" and 2 decimals the format is "N2", and 1234.5 becomes
// "1,234.50". Decimals of -3 count as 0, and 120 as 99.
std::string FormatSliderValue(float value, std::string_view pattern, int decimals) {
    return engine::FormatFloat(value, engine::Format(pattern, std::clamp(decimals, 0, kMaxDecimals)));
}

const engine::TypeInfo& SliderValueDisplay::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SliderValueDisplay, engine::Component>(
        "SliderValueDisplay", [](auto& t) {
            t.Field("Decimals", &SliderValueDisplay::Decimals)
                .Method("SetText", &SliderValueDisplay::SetText);
        });
    return type;
}

void SliderValueDisplay::OnCreate() {
    Text = GetGameObject().GetComponent<engine::Text>();
}

void SliderValueDisplay::SetText(float value) {
    if (engine::Text* label = Text.Get())
        label->SetText(FormatSliderValue(value, DisplayFormat, Decimals));
}

const engine::TypeInfo& InputFieldSliderValueDisplay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<InputFieldSliderValueDisplay, engine::Component>(
            "InputFieldSliderValueDisplay", [](auto& t) {
                t.Field("Decimals", &InputFieldSliderValueDisplay::Decimals)
                    .Method("SetValue", &InputFieldSliderValueDisplay::SetValue);
            });
    return type;
}

void InputFieldSliderValueDisplay::OnCreate() {
    InputField = GetGameObject().GetComponent<engine::InputField>();
}

void InputFieldSliderValueDisplay::SetValue(float value) {
    if (engine::InputField* field = InputField.Get())
        field->SetText(FormatSliderValue(value, NumberFormat, Decimals));
}

const engine::TypeInfo& SliderValueSetter::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SliderValueSetter, engine::Component>(
        "SliderValueSetter", [](auto& t) { t.Method("SetValue", &SliderValueSetter::SetValue); });
    return type;
}

void SliderValueSetter::OnCreate() {
    Slider = GetGameObject().GetComponent<engine::Slider>();
}

void SliderValueSetter::SetValue(const std::string& text) {
    engine::Slider* slider = Slider.Get();
    if (!slider)
        return;
    // Thousands groups, as the displays write them, are allowed.
    const std::optional<double> number = engine::ParseFloat(engine::ReplaceAll(text, ",", ""));
    // Text that does not parse leaves the slider where it was. Commas are dropped wherever they
    // stand, so "1,234.5" reads as 1234.5 and "1,5" as 15, not one and a half.
    if (!number)
        return;
    // The slider clamps to its range; only a double beyond float's range needs cutting first.
    const double limit = std::numeric_limits<float>::max();
    // Converting a double outside float's range is undefined behaviour, so 1e300 is first cut to
    // about 3.4e38.
    slider->SetValue(static_cast<float>(std::clamp(*number, -limit, limit)));
}

}  // namespace QuarnSoftware::UI
