#pragma once
// Keeps a scroll view still while its page animates: the page's pre-pop list calls PrePopPage (the
// view stops scrolling), its post-push list calls PostPushPage (the view scrolls again as it did at
// start, optionally back to its start).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace QuarnSoftware::UI::Utility {

class ScrollViewZoomFixer : public engine::Component {
    DUNMARCH_COMPONENT(ScrollViewZoomFixer)
public:
    bool ForceScrollToStart = false;
    engine::Handle<engine::ScrollRect> ScrollView;
    // The view's scrolling switches as they were at start.
    bool vertical = false;
    bool horizontal = false;

    void PostPushPage();
    void PrePopPage();

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::UI::Utility
