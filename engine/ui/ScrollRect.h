#pragma once
// A scroll view: Content moves inside Viewport (or this object's own rectangle without one).
//
// Normalised positions run 0..1 along each axis: 0 shows the content's left or bottom end, 1 its
// right or top end (1 vertically is the top of a list). They are measured from the content's
// rectangle against the viewport's, so moving the content by any means moves them. When the content
// is no larger than the viewport along an axis the position there reads 0 or 1 by which side the
// content overhangs. OnValueChanged is raised when the content really moves through this component;
// scrollbars follow the position and drive it in turn.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect : public Component {
    DUNMARCH_COMPONENT(ScrollRect)

public:
    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    // Canvas units per line of wheel scrolling.
    float ScrollSensitivity = 20;
    Handle<Scrollbar> HorizontalScrollbar;
    Handle<Scrollbar> VerticalScrollbar;

    Event<const Vec2&> OnValueChanged;

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vec2& position);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedAlong(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedAlong(1, position); }

    // A wheel or trackpad scroll over the view (ignored while disabled, and on switched-off axes).
    void Scroll(const Vec2& scrollDelta);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Content's and viewport's rectangles in the viewport's local space.
    bool Bounds(Rect& content, Rect& view) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float position);
    // Moves the content by an offset in the viewport's local space.
    void MoveContent(const Vec2& offset);
    void UpdateScrollbars();

    ScopedSubscription<float> m_HorizontalBar;
    ScopedSubscription<float> m_VerticalBar;
};

}  // namespace engine
