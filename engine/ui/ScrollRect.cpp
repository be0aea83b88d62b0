/*
 * Scrolls by moving the content object and stores no scroll position of its own. Bounds measures
 * content and view in the viewport's local space, and the normalized position is worked out from
 * that whenever it is needed. Scroll input and the scrollbars both end in MoveContent, which
 * refreshes the bars and then raises OnValueChanged. The bars are listened to from OnEnabled to
 * OnDisabled.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

const TypeInfo& ScrollRect::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<ScrollRect, Component>("ScrollRect", [](auto& t) {
        t.Field("Content", &ScrollRect::Content);
        t.Field("Viewport", &ScrollRect::Viewport);
        t.Field("Horizontal", &ScrollRect::Horizontal);
        t.Field("Vertical", &ScrollRect::Vertical);
        t.Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity);
        t.Field("HorizontalScrollbar", &ScrollRect::HorizontalScrollbar);
        t.Field("VerticalScrollbar", &ScrollRect::VerticalScrollbar);
    });
    return type;
}

// Subscribes only to the bars set at this moment; one assigned later is not heard until the
// component is enabled again.
void ScrollRect::OnEnabled() {
    if (Scrollbar* bar = HorizontalScrollbar.Get()) {
        m_HorizontalBar =
            ScopedSubscription<float>(bar->OnValueChanged, [this](float v) { SetNormalizedAlong(0, v); });
    }
    if (Scrollbar* bar = VerticalScrollbar.Get()) {
        m_VerticalBar =
            ScopedSubscription<float>(bar->OnValueChanged, [this](float v) { SetNormalizedAlong(1, v); });
    }
    UpdateScrollbars();
}

void ScrollRect::OnDisabled() {
    // The bars may already be gone when the scene is torn down.
    if (!HorizontalScrollbar)
        m_HorizontalBar.Release();
    if (!VerticalScrollbar)
        m_VerticalBar.Release();
    // Release has to come before this for a bar that is gone, because the event it subscribed to
    // went with it.
    m_HorizontalBar.Reset();
    m_VerticalBar.Reset();
}

// Uses the object's own rectangle when Viewport is not set. When it returns false, neither output
// has been written.
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    const RectTransform* contentRect = Content.Get();
    const RectTransform* viewRect = Viewport.Get();
    if (!viewRect)
        viewRect = GetGameObject().GetComponent<RectTransform>();
    if (!contentRect || !viewRect)
        return false;
    view = viewRect->GetRect();
    // The limits start reversed so that the first corner replaces both.
    Vec2 min(1e30f), max(-1e30f);
    for (const Vec3& corner : contentRect->WorldCorners()) {
        const Vec2 local(viewRect->GetTransform().InverseTransformPoint(corner));
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    content = Rect::FromMinMax(min, max);
    return true;
}

// 0 means the lower or left edges meet, 1 the upper or right ones. With content 500 high, a view
// of 200 and the content's bottom 150 below the view's, it is 150 / 300 = 0.5.
float ScrollRect::NormalizedAlong(int axis) const {
    Rect content, view;
    if (!Bounds(content, view))
        return 0;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // Content that fits has no hidden part to divide by, so the answer is one of the two ends.
    if (hidden <= 0)
        return view.Min()[axis] > content.Min()[axis] ? 1.0f : 0.0f;
    return (view.Min()[axis] - content.Min()[axis]) / hidden;
}

// The reverse of NormalizedAlong: with 300 hidden, 0.5 puts the content's lower edge 150 below the
// view's. NaN is turned away first because clamp would let it through.
void ScrollRect::SetNormalizedAlong(int axis, float position) {
    Rect content, view;
    if (!Bounds(content, view) || std::isnan(position))
        return;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    const float wantedMin = view.Min()[axis] - std::clamp(position, 0.0f, 1.0f) * hidden;
    Vec2 offset(0);
    offset[axis] = wantedMin - content.Min()[axis];
    // Tiny differences are skipped, so setting the present position again raises no event.
    if (std::abs(offset[axis]) > 0.001f)
        MoveContent(offset);
}

// The axes move one after the other, so listeners may be called twice, the first time with only x
// applied.
void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

// The content moves against the delta: y = 1 with a ScrollSensitivity of 10 shifts it 10 units
// down in the view.
void ScrollRect::Scroll(const Vec2& scrollDelta) {
    if (!IsActiveAndEnabled())
        return;
    const Vec2 offset(Horizontal ? -scrollDelta.x * ScrollSensitivity : 0,
                      Vertical ? -scrollDelta.y * ScrollSensitivity : 0);
    if (offset != Vec2(0))
        MoveContent(offset);
}

void ScrollRect::MoveContent(const Vec2& offset) {
    RectTransform* contentRect = Content.Get();
    const RectTransform* viewRect = Viewport.Get();
    if (!viewRect)
        viewRect = GetGameObject().GetComponent<RectTransform>();
    if (!contentRect || !viewRect)
        return;
    const Transform& view = viewRect->GetTransform();
    // Subtracting the transformed origin removes the view's position and leaves its rotation and
    // scale applied to the offset.
    const Vec3 worldShift = view.TransformPoint(Vec3(offset, 0)) - view.TransformPoint(Vec3(0));
    contentRect->SetWorldPosition(contentRect->GetTransform().Position() + worldShift);
    // The bars are refreshed before the event, so listeners find them up to date.
    UpdateScrollbars();
    OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    Rect content, view;
    if (!Bounds(content, view))
        return;
    Scrollbar* bars[] = {HorizontalScrollbar.Get(), VerticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar)
            continue;
        const float contentSize = content.Size()[axis];
        // The handle shows the visible part: a view of 200 over content of 500 gives 0.4. Empty
        // content counts as fully visible.
        bar->Size = contentSize > 0 ? std::clamp(view.Size()[axis] / contentSize, 0.0f, 1.0f) : 1.0f;
        // A notification here would come back through the bar's subscription into
        // SetNormalizedAlong.
        bar->SetValueWithoutNotify(NormalizedAlong(axis));
    }
}

}  // namespace engine
