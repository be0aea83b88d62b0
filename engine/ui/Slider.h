#pragma once
// A value between MinValue and MaxValue, whole numbers only when WholeNumbers is set. Every write is
// clamped (and rounded); OnValueChanged is raised only when the stored value really changes, and
// never by SetValueWithoutNotify. While selected, the arrow keys along its direction step the value
// (1, or a tenth of the range) and the other two move the selection.

#include "engine/ui/Selectable.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
DUNMARCH_ENUM_NAMES(SlideDirection, {{SlideDirection::LeftToRight, "LeftToRight"},
                                     {SlideDirection::RightToLeft, "RightToLeft"},
                                     {SlideDirection::BottomToTop, "BottomToTop"},
                                     {SlideDirection::TopToBottom, "TopToBottom"}})

class Slider : public Selectable {
    DUNMARCH_COMPONENT(Slider)

public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    SlideDirection Direction = SlideDirection::LeftToRight;

    float Value() const { return Clamp(m_Value); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at MinValue, 1 at MaxValue (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float> OnValueChanged;

    // Into the range, rounded for whole numbers; NaN reads as the lower end.
    float Clamp(float value) const;

protected:
    void OnMoved(MoveDirection direction) override;

private:
    void Set(float value, bool notify);

    float m_Value = 0;
};

}  // namespace engine
