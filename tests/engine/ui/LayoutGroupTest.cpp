/*
 * Checks where column, row and grid layouts put their children. Each test makes a panel, adds a
 * group, fills it with children, calls Arrange and compares world rectangles, in which y grows
 * upwards and X, Y is the lower-left corner. Settings are written before Arrange, since that call
 * is what places the children.
 */
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::UiTestWorld;

class LayoutGroupTest : public UiTestWorld {
protected:
    // Children of the given sizes under `panel`; the third one of a list of four is made inactive.
    std::vector<engine::RectTransform*> Children(engine::GameObject& panel, const std::vector<Vec2>& sizes) {
        std::vector<engine::RectTransform*> children;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Every child starts at the same place under the panel, so any difference in position
            // afterwards comes from the group.
            children.push_back(Make("Child" + std::to_string(i), {0, 0}, sizes[i], &panel)
                                   .GetComponent<engine::RectTransform>());
        }
        return children;
    }

    // Compares with a small tolerance, because the edges come from float sums of anchors, padding
    // and sizes.
    static void ExpectRect(const engine::RectTransform& rect, const Rect& expected) {
        const Rect actual = rect.WorldRect();
        EXPECT_NEAR(actual.X, expected.X, 1e-3f);
        EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
        EXPECT_NEAR(actual.Width, expected.Width, 1e-3f);
        EXPECT_NEAR(actual.Height, expected.Height, 1e-3f);
    }
};

TEST_F(LayoutGroupTest, AColumnStacksActiveChildrenWithPaddingAndSpacing) {
    engine::GameObject& panel = Make("Panel", {0, 0}, {300, 400});  // world (350, 200) - (650, 600)
    auto& group = panel.AddComponent<engine::VerticalLayoutGroup>();
    group.Padding = {10, 10, 20, 20};
    group.Spacing = 5;
    auto children = Children(panel, {{100, 50}, {80, 30}, {90, 90}, {120, 40}});
    // The 90 x 90 child must take neither space nor a gap, so the fourth child follows directly
    // after the second.
    children[2]->GetGameObject().SetActive(false);
    group.Arrange();
    // Left is 350 + 10 = 360. Going down from 600, less the top padding of 20 and the height of
    // 50, gives 530; then 530 - 5 - 30 = 495 and 495 - 5 - 40 = 450.
    ExpectRect(*children[0], {360, 530, 100, 50});
    ExpectRect(*children[1], {360, 495, 80, 30});
    ExpectRect(*children[3], {360, 450, 120, 40});
    // Width is the widest active child plus side padding, 120 + 20; height is padding, three
    // heights and two gaps, 170 in all.
    EXPECT_EQ(group.PreferredSize(), Vec2(140, 40 + 50 + 30 + 40 + 10));
}

TEST_F(LayoutGroupTest, ARowCentresItsBlockAndEachChild) {
    engine::GameObject& panel = Make("Panel", {0, 0}, {300, 100});  // world (350, 350) - (650, 450)
    auto& group = panel.AddComponent<engine::HorizontalLayoutGroup>();
    group.Spacing = 10;
    group.ChildAlignment = engine::TextAnchor::MiddleCenter;
    auto children = Children(panel, {{50, 20}, {70, 40}});
    group.Arrange();
    // The block is 50 + 10 + 70 = 130 wide, so it starts at 350 + (300 - 130) / 2 = 435. Each
    // child is centred on y = 400 by its own height.
    ExpectRect(*children[0], {435, 390, 50, 20});
    ExpectRect(*children[1], {495, 380, 70, 40});
}

TEST_F(LayoutGroupTest, ControlledChildrenTakeTheirShareOfTheInnerSpace) {
    engine::GameObject& panel = Make("Panel", {0, 0}, {300, 100});
    auto& group = panel.AddComponent<engine::HorizontalLayoutGroup>();
    group.Padding = {10, 10, 5, 5};
    group.Spacing = 20;
    group.ChildControlWidth = true;
    group.ChildControlHeight = true;
    auto children = Children(panel, {{10, 10}, {10, 10}, {10, 10}});
    group.Arrange();
    // The inner width is 300 - 20 = 280; two gaps of 20 leave 240, or 80 per child. The height is
    // 100 - 10 = 90, and the children's own 10 x 10 size is ignored.
    ExpectRect(*children[0], {360, 355, 80, 90});
    ExpectRect(*children[2], {560, 355, 80, 90});
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfAsManyCellsAsFit) {
    engine::GameObject& panel = Make("Panel", {0, 0}, {320, 300});  // world left 340, top 550
    auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
    grid.CellSize = {100, 100};
    grid.Spacing = {10, 10};
    auto children = Children(panel, std::vector<Vec2>(5, Vec2(30, 30)));
    grid.Arrange();
    // Three cells and two gaps need exactly 320, so an exact fit must still count as three
    // columns.
    EXPECT_EQ(grid.ColumnCount(5, 320), 3);
    ExpectRect(*children[0], {340, 450, 100, 100});
    ExpectRect(*children[2], {560, 450, 100, 100});
    ExpectRect(*children[3], {340, 340, 100, 100});
    EXPECT_EQ(grid.PreferredSize(), Vec2(320, 210));

    grid.Constraint = engine::GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    grid.Arrange();
    // With two columns the third child opens the second row, at 550 - 100 - 10 - 100 = 340.
    ExpectRect(*children[2], {340, 340, 100, 100});
}

}  // namespace
