#pragma once
// A scroll position 0..1 with a handle Size (0..1 of the track), usually driven by a ScrollRect.
// With NumberOfSteps above 1 the value snaps to that many positions. OnValueChanged is raised only on
// a real change and never by SetValueWithoutNotify.

#include "engine/ui/Slider.h"

namespace engine {

class Scrollbar : public Selectable {
    DUNMARCH_COMPONENT(Scrollbar)

public:
    SlideDirection Direction = SlideDirection::LeftToRight;
    float Size = 0.2f;
    int NumberOfSteps = 0;

    float Value() const { return Clamp(m_Value); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    Event<float> OnValueChanged;

    float Clamp(float value) const;

private:
    void Set(float value, bool notify);

    float m_Value = 0;
};

}  // namespace engine
