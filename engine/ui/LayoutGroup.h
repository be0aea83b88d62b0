#pragma once
// Layout groups place the active children (with a RectTransform) of their object in a row, a column
// or a grid inside the object's rectangle less Padding, aligned by ChildAlignment. Placed children
// are anchored at the parent's top-left corner. Arrange() places them now; the UI system arranges
// every active group once a frame before drawing.
//
// Row and column: children keep their own size unless ChildControlWidth/Height gives them their share
// of the inner space (along the row: equal parts after spacing; across it: the whole inner size).
// With ChildForceExpand along the row, each child gets an equal slot and sits in it by the alignment.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
    DUNMARCH_COMPONENT(LayoutGroup)

public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    void Arrange();
    // Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> ArrangedChildren() const;
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const { return Vec2(Padding.Horizontal(), Padding.Vertical()); }

protected:
    // Gives a child this size with its top-left corner at topLeft from the parent's top-left corner
    // (x to the right, y downwards).
    static void Place(RectTransform& child, const Vec2& topLeft, const Vec2& size);
    virtual void ArrangeChildren(const std::vector<RectTransform*>& /*children*/, const Rect& /*rect*/) {}
    void OnEnabled() override { Arrange(); }
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    DUNMARCH_COMPONENT(HorizontalOrVerticalLayoutGroup)

public:
    float Spacing = 0;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical = false) : m_Vertical(vertical) {}
    void ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& rect) override;

private:
    bool m_Vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    DUNMARCH_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    DUNMARCH_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
