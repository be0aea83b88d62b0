/*
 * Checks how anchors, pivot, offset and size combine into a world rectangle on a 1000 x 800 screen
 * with its origin at the lower left. Size is the anchored share of the parent plus the size delta,
 * and the anchored position moves the pivot away from the anchors. The later tests change a
 * parent, a plain transform or a world position and check that the anchored values keep in step.
 */
#include "UiTestWorld.h"

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::UiTestWorld;

// Allows for float rounding in the chain of parent sizes, anchors and pivots.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Width, expected.Width, 1e-3f);
    EXPECT_NEAR(actual.Height, expected.Height, 1e-3f);
}

class RectTransformTest : public UiTestWorld {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect world;  // the screen is 1000 x 800
    };
    // In the first case the anchors meet at (500, 400); the offset puts the pivot at (510, 420),
    // and half the size back gives (460, 400). In the second the anchors span the screen, so a
    // delta of -20 leaves 980 x 780 with a margin of 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 40}, {460, 400, 100, 40}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 980, 780}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 740, 100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {0, 0, 1000, 60}},
        {"right half", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {500, 0, 500, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = *Make(c.name).GetComponent<engine::RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.position);
        ExpectRect(rect.WorldRect(), c.world);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize) {
    engine::GameObject& panel = Make("Panel", {0, 0}, {200, 100});
    auto& child = *Make("Fill", {0, 0}, {0, 0}, &panel).GetComponent<engine::RectTransform>();
    child.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child.Size(), Vec2(200, 100));
    // The child is not touched: its anchors span the panel and its delta is zero, so it takes the
    // new size when next read.
    panel.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    EXPECT_EQ(child.Size(), Vec2(400, 300));
    ExpectRect(child.WorldRect(), {300, 250, 400, 300});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsIgnoresTheStretch) {
    auto& rect = *Make("Content").GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 1200);
    // The anchors already span the width of 1000, so reaching 300 takes a size delta of -700.
    // Vertically they coincide and the delta is the height itself.
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 300);
    EXPECT_EQ(rect.Size(), Vec2(300, 1200));
}

TEST_F(RectTransformTest, WorldPositionAndTransformMovesReachTheAnchoredPosition) {
    auto& rect = *Make("Marker", {0, 0}, {10, 10}).GetComponent<engine::RectTransform>();
    rect.SetWorldPosition({700, 100, 0});
    // The anchors sit at the screen centre, so the offset is 700 - 500 = 200 and 100 - 400 = -300.
    EXPECT_EQ(rect.AnchoredPosition, Vec2(200, -300));
    EXPECT_EQ(Vec2(rect.WorldCenter()), Vec2(700, 100));

    rect.GetTransform().SetLocalPosition({50, 60, 0});
    // A move made on the plain transform reaches the anchored position through this call, which
    // reads the transform back.
    rect.PullFromTransform();
    EXPECT_EQ(rect.AnchoredPosition, Vec2(50, 60));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredLayoutUnlessTheWorldPlaceIsKept) {
    engine::GameObject& left = Make("Left", {-250, 0}, {200, 200});
    engine::GameObject& right = Make("Right", {250, 0}, {200, 200});
    auto& rect = *Make("Item", {10, 10}, {20, 20}, &left).GetComponent<engine::RectTransform>();
    // With false the offset (10, 10) is kept and the item moves along with its new parent, whose
    // centre is (750, 400).
    rect.SetParent(&right.GetTransform(), false);
    EXPECT_EQ(rect.AnchoredPosition, Vec2(10, 10));
    EXPECT_EQ(Vec2(rect.WorldCenter()), Vec2(760, 410));
    // With true the item stays at (760, 410), so its offset from the left panel's centre at (250,
    // 400) has to become (510, 10).
    rect.SetParent(&left.GetTransform(), true);
    EXPECT_EQ(Vec2(rect.WorldCenter()), Vec2(760, 410));
    EXPECT_EQ(rect.AnchoredPosition, Vec2(510, 10));
}

}  // namespace
