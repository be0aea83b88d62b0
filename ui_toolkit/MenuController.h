#pragma once
// The animated page stack of a menu canvas. Pushing a page plays its entry (with sound) and moves
// focus onto its widgets; popping plays its exit and gives focus back to the page below. The first
// push onto an empty stack fades the canvas in ("FadeIn" on CanvasAnimator, OnShow) and the pop
// that empties it fades it out ("FadeOut", OnHide). Escape pops a page (or, on an empty stack,
// pushes InitialPage) and Tab walks the focus through the widgets.
//
// The stack only references pages that live in the scene; it never creates or destroys them and
// does not wait for their animations. Derived controllers override the hooks, PushPage and PopPage
// and call the base; every internal push and pop goes through the virtual operations.

#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "ui_toolkit/Page.h"

namespace engine {
class EventSystem;
class InputSystem;
}  // namespace engine

namespace QuarnSoftware::UI::Utility {

class MenuController : public engine::Component {
    DUNMARCH_COMPONENT(MenuController)
public:
    static constexpr std::string_view NO_PAGES_ON_STACK_WARNING =
        "Trying to pop page when there are none on the stack!";

    // Both taken from the controller's own object when it is created.
    engine::Handle<engine::Canvas> RootCanvas;
    engine::Handle<engine::Animator> CanvasAnimator;
    // Pushed at start when the canvas starts visible, and by Escape on an empty stack.
    engine::Handle<Page> InitialPage;
    bool StartVisible = true;
    // Whether the canvas is faded in; StartVisible is copied in at start.
    bool IsVisible = false;
    // Focused at start; may be empty.
    engine::Handle<engine::GameObject> FirstFocusItem;
    bool EnableTabSelection = true;
    bool EnableEscapeToGoBack = true;
    bool FadeOutCanvasWhenNoPagesRemaining = true;
    // Popping the last page is refused (silently).
    bool ForceKeepOnePage = false;
    // Tab navigation state: the focused object, its selectable and the target found.
    engine::Handle<engine::GameObject> CurrentSelectedObject;
    engine::Handle<engine::Selectable> CurrentSelectable;
    engine::Handle<engine::Selectable> NextSelectable;
    engine::SceneEvent OnHide;
    engine::SceneEvent OnShow;
    // Back = the current page. A page may appear more than once.
    std::vector<engine::Handle<Page>> PageStack;

    virtual void PushPage(Page& page);
    virtual void PopPage();
    // Pops once for each page on the stack at the call (through PopPage).
    virtual void PopAllPages();
    virtual void HandleTabSelect();
    virtual void SelectFirstSelectable();
    virtual void FadeIn();
    virtual void FadeOut();
    // Every selectable under the page, inactive ones included.
    void DisableSelectablesOnPage(Page& page);
    // Also focuses the first of them in hierarchy order, unless a selection change is under way.
    void EnableSelectablesOnPage(Page& page);
    bool IsPageInStack(const Page& page) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::EventSystem& Events() const;
    // nullptr (after one warning) when the world has no input system.
    engine::InputSystem* Input();
    bool IsCanvasShown() const;
    void HandleEscape();
    engine::Selectable* FindTabTarget(const engine::Selectable& current, bool backwards) const;

    bool m_WarnedNoInput = false;
};

}  // namespace QuarnSoftware::UI::Utility
