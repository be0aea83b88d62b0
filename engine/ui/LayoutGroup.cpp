/*
 * Lays children out in a row or a column. Arrange collects the children that take part and hands
 * them, with the group's own rectangle, to the virtual ArrangeChildren. The row and column classes
 * share one calculation that indexes vectors by axis (0 for x, 1 for y), so only the vertical flag
 * tells them apart. Place then writes each result into the child's anchors, size and position,
 * replacing what was there.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& LayoutGroup::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<LayoutGroup, Component>("LayoutGroup", [](auto& t) {
        t.Field("Padding", &LayoutGroup::Padding);
        t.Field("ChildAlignment", &LayoutGroup::ChildAlignment);
    });
    return type;
}

const TypeInfo& HorizontalOrVerticalLayoutGroup::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<HorizontalOrVerticalLayoutGroup, LayoutGroup>(
        "HorizontalOrVerticalLayoutGroup", [](auto& t) {
            t.Field("Spacing", &HorizontalOrVerticalLayoutGroup::Spacing);
            t.Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth);
            t.Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight);
            t.Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth);
            t.Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight);
        });
    return type;
}

const TypeInfo& HorizontalLayoutGroup::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup",
                                                                                      [](auto&) {});
    return type;
}

const TypeInfo& VerticalLayoutGroup::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(
        "VerticalLayoutGroup", [](auto&) {});
    return type;
}

// Looks at the child's own active flag only, not at whether its parents are active. Objects
// waiting to be destroyed leave their place at once.
std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf() || object.IsPendingDestroy())
            continue;
        if (auto* rect = object.GetComponent<RectTransform>())
            children.push_back(rect);
    }
    return children;
}

// Without a RectTransform on the group there is no rectangle to fill, so the children stay as they
// are.
void LayoutGroup::Arrange() {
    const auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!own)
        return;
    ArrangeChildren(ArrangedChildren(), own->GetRect());
}

// Both anchors go to the parent's top-left corner; with no span between them, SizeDelta is the
// whole size. For topLeft (10, 20), size (100, 40) and a centred pivot, the offset is (50, -20)
// and AnchoredPosition becomes (60, -40), as y points up there.
void LayoutGroup::Place(RectTransform& child, const Vec2& topLeft, const Vec2& size) {
    child.AnchorMin = child.AnchorMax = Vec2(0, 1);
    child.SizeDelta = size;
    const Vec2 pivotOffset(size.x * child.Pivot.x, -size.y * (1 - child.Pivot.y));
    child.AnchoredPosition = Vec2(topLeft.x, -topLeft.y) + pivotOffset;
    // The fields were written directly, so the Transforms of the child and the rectangles below it
    // follow only through this call.
    child.SyncHierarchy();
}

// Adds sizes along the layout direction and takes the largest across it. A row of 50x20 and 30x40
// with Spacing 10 needs 90x40 before padding.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int along = m_Vertical ? 1 : 0;
    Vec2 size(0);
    const auto children = ArrangedChildren();
    for (const RectTransform* child : children) {
        const Vec2 childSize = child->Size();
        size[along] += childSize[along];
        size[1 - along] = std::max(size[1 - along], childSize[1 - along]);
    }
    if (children.size() > 1)
        size[along] += Spacing * static_cast<float>(children.size() - 1);
    return size + LayoutGroup::PreferredSize();
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const std::vector<RectTransform*>& children,
                                                      const Rect& rect) {
    // Also keeps the division by count below from dividing by zero.
    if (children.empty())
        return;
    const int along = m_Vertical ? 1 : 0, across = 1 - along;
    const Vec2 inner(rect.Width - static_cast<float>(Padding.Horizontal()),
                     rect.Height - static_cast<float>(Padding.Vertical()));
    const bool control[2] = {ChildControlWidth, ChildControlHeight};
    const bool expand[2] = {ChildForceExpandWidth, ChildForceExpandHeight};
    const float count = static_cast<float>(children.size());
    // Three children in 320 units with Spacing 10 get (320 - 20) / 3 = 100 each.
    const float share = (inner[along] - Spacing * (count - 1)) / count;

    // Sizes are gathered in a pass of their own because the total must be known before the first
    // child can be placed.
    std::vector<Vec2> sizes;
    float total = Spacing * (count - 1);
    for (const RectTransform* child : children) {
        Vec2 size = child->Size();
        if (control[along])
            size[along] = share;
        if (control[across])
            size[across] = inner[across];
        total += expand[along] ? share : size[along];
        sizes.push_back(size);
    }
    // Alignment fractions measured from the top-left: x to the right, y downwards.
    const Vec2 fraction = AnchorFraction(ChildAlignment) * Vec2(1, -1) + Vec2(0, 1);
    // The space left over is split by the alignment: 300 inner, 200 used and a fraction of 0.5
    // start the row 50 in. A row that is too long gives a negative start, so a centred one sticks
    // out equally at both ends. With expansion the slots fill the inner size and the start is 0.
    float cursor = (inner[along] - total) * fraction[along];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        const float slot = expand[along] ? share : size[along];
        Vec2 topLeft(static_cast<float>(Padding.Left), static_cast<float>(Padding.Top));
        // A child smaller than its slot is aligned inside it: 60 in a slot of 100 at 0.5 moves 20
        // further.
        topLeft[along] += cursor + (slot - size[along]) * fraction[along];
        topLeft[across] += (inner[across] - size[across]) * fraction[across];
        Place(*children[i], topLeft, size);
        cursor += slot + Spacing;
    }
}

}  // namespace engine
