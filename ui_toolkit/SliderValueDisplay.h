#pragma once
// Links between a slider and what shows or sets its value, bound to widget events in the scenes:
// SliderValueDisplay writes a value into its label, InputFieldSliderValueDisplay into its input
// field (both as "N<Decimals>": thousands groups and that many decimals), SliderValueSetter reads
// a typed number into its slider.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::UI {

class SliderValueDisplay : public engine::Component {
    DUNMARCH_COMPONENT(SliderValueDisplay)
public:
    static constexpr std::string_view DisplayFormat = "N{0}";

    int Decimals = 0;
    // The label on the display's own object, looked up when created.
    engine::Handle<engine::Text> Text;

    void SetText(float value);

protected:
    void OnCreate() override;
};

class InputFieldSliderValueDisplay : public engine::Component {
    DUNMARCH_COMPONENT(InputFieldSliderValueDisplay)
public:
    static constexpr std::string_view NumberFormat = "N{0}";

    // The input field on the display's own object, looked up when created.
    engine::Handle<engine::InputField> InputField;
    int Decimals = 2;

    void SetValue(float value);

protected:
    void OnCreate() override;
};

class SliderValueSetter : public engine::Component {
    DUNMARCH_COMPONENT(SliderValueSetter)
public:
    // The slider on the setter's own object, looked up when created.
    engine::Handle<engine::Slider> Slider;

    // Text that is not a number leaves the slider as it is.
    void SetValue(const std::string& text);

protected:
    void OnCreate() override;
};

// value as the pattern filled with decimals ("N{0}" with 2 -> "1,234.50").
std::string FormatSliderValue(float value, std::string_view pattern, int decimals);

}  // namespace QuarnSoftware::UI
