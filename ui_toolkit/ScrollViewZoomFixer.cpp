/*
 * Saves a scroll view's two scrolling switches at start, turns both off before a page is popped
 * and puts the saved ones back after a push. OnStart must run before the first PrePopPage, or the
 * saved values would not be the view's own.
 */
#include "ui_toolkit/ScrollViewZoomFixer.h"

namespace QuarnSoftware::UI::Utility {

const engine::TypeInfo& ScrollViewZoomFixer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ScrollViewZoomFixer, engine::Component>(
            "ScrollViewZoomFixer", [](auto& t) {
                t.Field("ForceScrollToStart", &ScrollViewZoomFixer::ForceScrollToStart)
                    .Field("ScrollView", &ScrollViewZoomFixer::ScrollView)
                    .Method("PostPushPage", &ScrollViewZoomFixer::PostPushPage)
                    .Method("PrePopPage", &ScrollViewZoomFixer::PrePopPage);
            });
    return type;
}

void ScrollViewZoomFixer::OnStart() {
    if (const engine::ScrollRect* view = ScrollView.Get()) {
        vertical = view->Vertical;
        horizontal = view->Horizontal;
    }
}

void ScrollViewZoomFixer::PostPushPage() {
    engine::ScrollRect* view = ScrollView.Get();
    if (!view)
        return;
    // The saved values are written back rather than true: a view that scrolled only vertically
    // goes from off/off to vertical on, horizontal off, and gains no sideways scrolling.
    view->Horizontal = horizontal;
    view->Vertical = vertical;
    if (ForceScrollToStart) {
        view->SetHorizontalNormalizedPosition(1);
        view->SetVerticalNormalizedPosition(1);
    }
}

void ScrollViewZoomFixer::PrePopPage() {
    if (engine::ScrollRect* view = ScrollView.Get()) {
        view->Horizontal = false;
        view->Vertical = false;
    }
}

}  // namespace QuarnSoftware::UI::Utility
