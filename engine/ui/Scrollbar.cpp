/*
 * Keeps a scroll position in 0..1 by passing both writes and reads through one clamp, and raises
 * the change event from the single setter behind both public forms.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& Scrollbar::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Scrollbar, Selectable>("Scrollbar", [](auto& t) {
        t.Field("Direction", &Scrollbar::Direction);
        t.Field("Size", &Scrollbar::Size);
        t.Field("NumberOfSteps", &Scrollbar::NumberOfSteps);
        t.Field("Value", &Scrollbar::m_Value);
    });
    return type;
}

float Scrollbar::Clamp(float value) const {
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, 0.0f, 1.0f);
    // Snaps to evenly spaced positions with both ends included: with 5 steps, 0.3 * 4 = 1.2 rounds
    // to 1 and gives 0.25.
    if (NumberOfSteps > 1) {
        const float steps = static_cast<float>(NumberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

void Scrollbar::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    const bool changed = clamped != Value();
    m_Value = clamped;
    if (changed && notify)
        OnValueChanged.Invoke(clamped);
}

}  // namespace engine
