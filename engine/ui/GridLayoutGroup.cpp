/*
 * Computes a uniform grid in two passes that share ColumnCount: PreferredSize reports the space
 * the cells need, and ArrangeChildren positions them. Both derive rows from columns by rounding
 * up, so a change to the column rule affects measuring and placing alike.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonMath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& GridLayoutGroup::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<GridLayoutGroup, LayoutGroup>("GridLayoutGroup", [](auto& t) {
            t.Field("CellSize", &GridLayoutGroup::CellSize);
            t.Field("Spacing", &GridLayoutGroup::Spacing);
            t.Field("Constraint", &GridLayoutGroup::Constraint);
            t.Field("ConstraintCount", &GridLayoutGroup::ConstraintCount);
        });
    return type;
}

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
    // At least 1, because the count is used as a divisor below.
    const int count = std::max(ConstraintCount, 1);
    if (Constraint == GridConstraint::FixedColumnCount)
        return count;
    // Rounded-up division: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    if (Constraint == GridConstraint::FixedRowCount)
        return std::max((childCount + count - 1) / count, 1);
    const float step = CellSize.x + Spacing.x;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing. Width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns. A step of zero or less falls back
    // to one column.
    const int fitting = step > 0 ? static_cast<int>(std::floor((innerWidth + Spacing.x) / step)) : 1;
    return std::clamp(fitting, 1, std::max(childCount, 1));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int children = static_cast<int>(ArrangedChildren().size());
    const auto* own = GetGameObject().GetComponent<RectTransform>();
    const float innerWidth = own ? own->Width() - static_cast<float>(Padding.Horizontal()) : 0;
    const int columns = ColumnCount(children, innerWidth);
    const int rows = children == 0 ? 0 : (children + columns - 1) / columns;
    // A fixed column count may exceed the number of children; only occupied columns take up width.
    const Vec2 cells(static_cast<float>(std::min(columns, children)), static_cast<float>(rows));
    const Vec2 gaps = glm::max(cells - 1.0f, Vec2(0));
    return cells * CellSize + gaps * Spacing + LayoutGroup::PreferredSize();
}

void GridLayoutGroup::ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& rect) {
    if (children.empty())
        return;
    const int count = static_cast<int>(children.size());
    const Vec2 inner(rect.Width - static_cast<float>(Padding.Horizontal()),
                     rect.Height - static_cast<float>(Padding.Vertical()));
    const int columns = ColumnCount(count, inner.x);
    const int rows = (count + columns - 1) / columns;
    const Vec2 cells(static_cast<float>(std::min(columns, count)), static_cast<float>(rows));
    const Vec2 block = cells * CellSize + glm::max(cells - 1.0f, Vec2(0)) * Spacing;
    // Flips the vertical fraction to 1 - y, since the offsets here grow downwards from the top:
    // (0.5, 1) becomes (0.5, 0), centred and against the top padding.
    const Vec2 fraction = AnchorFraction(ChildAlignment) * Vec2(1, -1) + Vec2(0, 1);
    const Vec2 start = Vec2(Padding.Left, Padding.Top) + (inner - block) * fraction;
    for (int i = 0; i < count; ++i) {
        // Row by row: with 3 columns, child 5 lands in column 2, row 1.
        const Vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[static_cast<std::size_t>(i)], start + cell * (CellSize + Spacing), CellSize);
    }
}

}  // namespace engine
