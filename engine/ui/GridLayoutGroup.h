#pragma once
// Places the children in cells of CellSize, filling rows from the top-left; the number of columns
// fits the inner width (Flexible), or is fixed, or follows from a fixed number of rows. The block of
// cells is aligned by ChildAlignment; every child takes the cell's size.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
DUNMARCH_ENUM_NAMES(GridConstraint, {{GridConstraint::Flexible, "Flexible"},
                                     {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                     {GridConstraint::FixedRowCount, "FixedRowCount"}})

class GridLayoutGroup : public LayoutGroup {
    DUNMARCH_COMPONENT(GridLayoutGroup)

public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    // Columns for this many children in this inner width.
    int ColumnCount(int childCount, float innerWidth) const;
    Vec2 PreferredSize() const override;

protected:
    void ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& rect) override;
};

}  // namespace engine
