/*
 * Holds a number inside a range by clamping on write and again on read, and lets arrow keys step
 * it while it has the selection. Direct, normalised and keyboard changes end in Set, which is
 * where the event is raised.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& Slider::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Slider, Selectable>("Slider", [](auto& t) {
        t.Field("MinValue", &Slider::MinValue);
        t.Field("MaxValue", &Slider::MaxValue);
        t.Field("WholeNumbers", &Slider::WholeNumbers);
        t.Field("Direction", &Slider::Direction);
        t.Field("Value", &Slider::m_Value);
    });
    return type;
}

float Slider::Clamp(float value) const {
    // MinValue may be above MaxValue, so the ends are sorted first, as std::clamp requires low not
    // to exceed high.
    const float low = std::min(MinValue, MaxValue), high = std::max(MinValue, MaxValue);
    if (std::isnan(value))
        return low;
    value = std::clamp(value, low, high);
    return WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (MinValue == MaxValue)
        return 0;
    // Works for a descending range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return (Value() - MinValue) / (MaxValue - MinValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(MinValue + (MaxValue - MinValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    const bool changed = clamped != Value();
    m_Value = clamped;
    if (changed && notify)
        OnValueChanged.Invoke(clamped);
}

void Slider::OnMoved(MoveDirection direction) {
    const bool horizontal =
        Direction == SlideDirection::LeftToRight || Direction == SlideDirection::RightToLeft;
    const bool alongAxis = horizontal
                               ? (direction == MoveDirection::Left || direction == MoveDirection::Right)
                               : (direction == MoveDirection::Up || direction == MoveDirection::Down);
    if (!alongAxis || !IsInteractable()) {
        Selectable::OnMoved(direction);
        return;
    }
    const bool increasing = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const bool reversed =
        Direction == SlideDirection::RightToLeft || Direction == SlideDirection::TopToBottom;
    const float step = WholeNumbers ? 1.0f : (MaxValue - MinValue) * 0.1f;
    // A reversed direction flips the sign: Right on a RightToLeft slider over 0..1 subtracts 0.1.
    // At the end of the range the key is still used up, and the selection stays.
    SetValue(Value() + (increasing != reversed ? step : -step));
}

}  // namespace engine
