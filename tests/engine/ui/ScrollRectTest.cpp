/*
 * Checks how a scroll view, its content and its scrollbar stay in step. Whether the position is
 * set on the view, on the bar or by the wheel, the content's anchored position moves and the other
 * readings follow. Vertical positions run from 1 at the top of the list to 0 at its end, and
 * listeners hear only of real movement.
 */
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace {

using engine::Vec2;
using testing_support::UiTestWorld;

// A 200 x 200 view over a list 1000 units tall, anchored at the view's top.
class ScrollRectTest : public UiTestWorld {
protected:
    ScrollRectTest() {
        // The view stays inactive while content, bar and listener are attached, so activating it
        // at the end meets a complete setup. That activation must not raise OnValueChanged, since
        // a test below counts the events exactly.
        view.SetActive(false);
        scroll = &view.AddComponent<engine::ScrollRect>();
        content = Make("Content", {0, 0}, {0, 1000}, &view).GetComponent<engine::RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        // A pivot on the top edge makes the anchored y the distance scrolled: 0 at the start,
        // growing as the list moves up.
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        bar = &MakeWidget<engine::Scrollbar>("Bar", {150, 0}, {20, 200});
        scroll->Content = content;
        scroll->VerticalScrollbar = bar;
        scroll->OnValueChanged.Subscribe([this](const Vec2& position) { positions.push_back(position); });
        view.SetActive(true);
    }

    engine::GameObject& view = Make("View", {0, 0}, {200, 200});
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Scrollbar* bar = nullptr;
    std::vector<Vec2> positions;
};

TEST_F(ScrollRectTest, NormalisedPositionsFollowTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the list starts at its top";
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "no wider than the view";
    scroll->SetVerticalNormalizedPosition(0);
    // Of the 1000 units 200 are visible, leaving 800 to scroll. Position 0 is therefore y = 800,
    // and 0.25 is 0.75 * 800 = 600.
    EXPECT_NEAR(content->AnchoredPosition.y, 800, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition.y, 600, 1e-3f);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions.back().y, 0.25f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(positions.size(), 2u) << "no event when the content does not move";
}

TEST_F(ScrollRectTest, TheScrollbarShowsAndDrivesThePosition) {
    // The handle shows the visible share of the list, 200 / 1000.
    EXPECT_FLOAT_EQ(bar->Size, 0.2f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    bar->SetValue(0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(bar->Value(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, WheelScrollingMovesOnlyAllowedAxesOfAnEnabledView) {
    scroll->Scroll({0, -1});
    // A wheel step of -1 moves the list up by 20 units, towards its end.
    EXPECT_NEAR(content->AnchoredPosition.y, 20, 1e-3f);
    scroll->Vertical = false;
    scroll->Scroll({0, -1});
    EXPECT_NEAR(content->AnchoredPosition.y, 20, 1e-3f);
    scroll->Vertical = true;
    scroll->SetEnabled(false);
    scroll->Scroll({0, -1});
    EXPECT_NEAR(content->AnchoredPosition.y, 20, 1e-3f);
}

TEST_F(ScrollRectTest, AViewWithoutContentAnswersZero) {
    scroll->Content.Reset();
    EXPECT_EQ(scroll->NormalizedPosition(), Vec2(0));
    // Passes as long as the call returns: with no content there is nothing to move.
    scroll->SetNormalizedPosition({1, 1});
}

}  // namespace
