/*
 * Tests a component that freezes a scroll view during a page animation, then restores its axes
 * and, if asked, its scroll position. The fixture builds a vertical-only view, and MakeFixer
 * attaches a fixer to it. The tests call the two page hooks directly or let a page's action lists
 * call them.
 */
#include "ui_toolkit/ScrollViewZoomFixer.h"

#include "ToolkitWorld.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::Utility::Page;
using UI::Utility::ScrollViewZoomFixer;

class ScrollViewZoomFixerTest : public ToolkitWorld {
protected:
    ScrollViewZoomFixerTest() {
        engine::GameObject& viewObject = Make("Scroll View", {0, 0}, {200, 200});
        view = &viewObject.AddComponent<engine::ScrollRect>();
        engine::GameObject& content = Make("Content", {0, 0}, {400, 400}, &viewObject);
        view->Content = content.GetComponent<engine::RectTransform>();
        // The axes differ on purpose: a restore that switched both on or both off would fail.
        view->Horizontal = false;
        view->Vertical = true;
    }
    ScrollViewZoomFixer& MakeFixer(bool forceScrollToStart) {
        auto& fixer = Make("Fixer").AddComponent<ScrollViewZoomFixer>();
        fixer.ScrollView = view;
        fixer.ForceScrollToStart = forceScrollToStart;
        // This frame lets the fixer note the view's axes before a test freezes them.
        Frames(1);
        return fixer;
    }
    engine::ScrollRect* view = nullptr;
};

TEST_F(ScrollViewZoomFixerTest, ThePageAnimationFreezesTheViewUntilThePushEnds) {
    ScrollViewZoomFixer& fixer = MakeFixer(false);
    fixer.PrePopPage();
    EXPECT_FALSE(view->Horizontal);
    EXPECT_FALSE(view->Vertical);
    fixer.PostPushPage();
    EXPECT_FALSE(view->Horizontal) << "restored as it was at start";
    EXPECT_TRUE(view->Vertical);
}

TEST_F(ScrollViewZoomFixerTest, ForcedScrollGoesBackToTheTopAfterAPush) {
    ScrollViewZoomFixer& fixer = MakeFixer(true);
    // Content 400 high in a view 200 high leaves room to scroll; 0 is the bottom and 1 the top.
    view->SetVerticalNormalizedPosition(0);
    ASSERT_NEAR(view->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    fixer.PostPushPage();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollViewZoomFixerTest, ThePageListsReachTheFixerByName) {
    ScrollViewZoomFixer& fixer = MakeFixer(false);
    Page& page = MakePage("Leaderboard", 0);
    // The hooks are bound by their names as text, so renaming a method means changing these
    // strings too.
    page.PrePopAction.AddCall(fixer, "PrePopPage");
    page.PostPushAction.AddCall(fixer, "PostPushPage");
    page.Exit(false);
    EXPECT_FALSE(view->Vertical);
    page.CallPostPushAction();
    EXPECT_TRUE(view->Vertical);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
