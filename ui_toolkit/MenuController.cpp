/*
 * Drives a stack of pages from key input and direct calls. OnFrame turns a released Escape or Tab
 * into PopPage, PushPage or HandleTabSelect. A push or pop runs the page's Enter or Exit and
 * switches widgets so that those of the top page are enabled. The same two operations call FadeIn
 * and FadeOut as the stack leaves or reaches empty, with IsVisible keeping a fade from being
 * repeated. OnCreate must run before the first push, since the fades need the animator it finds.
 */
#include "ui_toolkit/MenuController.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::UI::Utility {

const engine::TypeInfo& MenuController::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MenuController, engine::Component>("MenuController", [](auto& t) {
            t.Field("InitialPage", &MenuController::InitialPage)
                .Field("StartVisible", &MenuController::StartVisible)
                .Field("FirstFocusItem", &MenuController::FirstFocusItem)
                .Field("EnableTabSelection", &MenuController::EnableTabSelection)
                .Field("EnableEscapeToGoBack", &MenuController::EnableEscapeToGoBack)
                .Field("FadeOutCanvasWhenNoPagesRemaining",
                       &MenuController::FadeOutCanvasWhenNoPagesRemaining)
                .Field("ForceKeepOnePage", &MenuController::ForceKeepOnePage)
                .Field("OnHide", &MenuController::OnHide)
                .Field("OnShow", &MenuController::OnShow)
                .Method("PopPage", &MenuController::PopPage)
                .Method("PopAllPages", &MenuController::PopAllPages)
                .Method("HandleTabSelect", &MenuController::HandleTabSelect)
                .Method("SelectFirstSelectable", &MenuController::SelectFirstSelectable)
                .Method("FadeIn", &MenuController::FadeIn)
                .Method("FadeOut", &MenuController::FadeOut);
        });
    return type;
}

void MenuController::OnCreate() {
    RootCanvas = GetGameObject().GetComponent<engine::Canvas>();
    CanvasAnimator = GetGameObject().GetComponent<engine::Animator>();
}

void MenuController::OnStart() {
    // Set before the push below: with IsVisible already true, the FadeIn inside PushPage returns
    // at once, so a menu that starts visible neither plays the fade nor fires OnShow.
    IsVisible = StartVisible;
    if (StartVisible) {
        if (Page* initial = InitialPage.Get())
            PushPage(*initial);
    }
    // Comes after the push, so this item wins over the first widget that PushPage may have
    // focused.
    if (engine::GameObject* focus = FirstFocusItem.Get())
        Events().SetSelectedGameObject(focus);
}

void MenuController::OnFrame() {
    engine::InputSystem* input = Input();
    if (!input)
        return;
    const bool escape = EnableEscapeToGoBack && input->GetKeyUp(engine::KeyCode::Escape);
    // While the canvas is not shown, Escape can still pop pages but does not push InitialPage, and
    // Tab is ignored.
    if (!IsCanvasShown()) {
        if (escape && !PageStack.empty())
            PopPage();
        return;
    }
    if (escape) {
        HandleEscape();
        return;
    }
    if (EnableTabSelection && input->GetKeyUp(engine::KeyCode::Tab))
        HandleTabSelect();
}

// With ForceKeepOnePage and a single page left, PopPage refuses and Escape has no effect;
// InitialPage is pushed only when the stack is really empty.
void MenuController::HandleEscape() {
    if (!PageStack.empty()) {
        PopPage();
        return;
    }
    if (Page* initial = InitialPage.Get())
        PushPage(*initial);
}

// A missing canvas counts as not shown. This asks the canvas itself, not IsVisible, which only
// records the last fade.
bool MenuController::IsCanvasShown() const {
    const engine::Canvas* canvas = RootCanvas.Get();
    return canvas && canvas->IsActiveAndEnabled();
}

// Enter and Exit get true for the page being pushed or popped, and false for the page that it
// covers or uncovers. The covered page always has its widgets disabled, but it exits only if its
// ExitOnNewPagePush is set.
void MenuController::PushPage(Page& page) {
    page.Enter(true);
    if (!PageStack.empty()) {
        if (Page* top = PageStack.back().Get()) {
            DisableSelectablesOnPage(*top);
            if (top->ExitOnNewPagePush)
                top->Exit(false);
        }
    } else if (FadeOutCanvasWhenNoPagesRemaining) {
        FadeIn();
    }
    PageStack.emplace_back(page);
    // Must follow the disabling of the old top: if the same page is pushed twice in a row, its
    // widgets are switched off as the old top and have to end up on.
    EnableSelectablesOnPage(page);
}

void MenuController::PopPage() {
    if (PageStack.size() == 1 && ForceKeepOnePage)
        return;
    if (PageStack.empty()) {
        engine::Log::Warning(NO_PAGES_ON_STACK_WARNING);
        return;
    }
    // Copied before pop_back, which destroys the element.
    const engine::Handle<Page> popped = PageStack.back();
    PageStack.pop_back();
    // A page destroyed while on the stack only leaves its place.
    if (Page* page = popped.Get()) {
        page->Exit(true);
        // Done before the page below is enabled, so a page that lies twice in a row on the stack
        // keeps its widgets enabled after the upper one is popped.
        DisableSelectablesOnPage(*page);
    }
    if (!PageStack.empty()) {
        if (Page* top = PageStack.back().Get()) {
            EnableSelectablesOnPage(*top);
            // Mirrors PushPage: only a page that exited when it was covered has to enter again.
            if (top->ExitOnNewPagePush)
                top->Enter(false);
        }
    } else if (FadeOutCanvasWhenNoPagesRemaining) {
        FadeOut();
    }
}

void MenuController::PopAllPages() {
    // Fixed before the loop, so it ends even when a pop is refused. With three pages and
    // ForceKeepOnePage, the third call does nothing and one page stays; looping until the stack is
    // empty would never finish.
    const std::size_t count = PageStack.size();
    for (std::size_t i = 0; i < count; ++i)
        PopPage();
}

bool MenuController::IsPageInStack(const Page& page) const {
    for (const engine::Handle<Page>& entry : PageStack) {
        if (entry.Get() == &page)
            return true;
    }
    return false;
}

void MenuController::FadeIn() {
    if (IsVisible)
        return;
    SetTrigger(CanvasAnimator, UIAnimationConstants::FADE_IN);
    // Set before the event, so a listener that reads IsVisible or calls FadeIn again sees the new
    // state.
    IsVisible = true;
    OnShow.Invoke();
}

void MenuController::FadeOut() {
    if (!IsVisible)
        return;
    SetTrigger(CanvasAnimator, UIAnimationConstants::FADE_OUT);
    IsVisible = false;
    OnHide.Invoke();
}

void MenuController::DisableSelectablesOnPage(Page& page) {
    std::vector<engine::Selectable*> selectables;
    page.GetGameObject().GetComponentsInChildren(selectables, true);
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(false);
}

// Enables all selectables whatever their state was before. A page without any leaves the focus
// alone.
void MenuController::EnableSelectablesOnPage(Page& page) {
    std::vector<engine::Selectable*> selectables;
    page.GetGameObject().GetComponentsInChildren(selectables, true);
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(true);
    engine::EventSystem& events = Events();
    if (!selectables.empty() && !events.AlreadySelecting())
        events.SetSelectedGameObject(&selectables.front()->GetGameObject());
}

void MenuController::HandleTabSelect() {
    engine::GameObject* selected = Events().CurrentSelectedGameObject();
    CurrentSelectedObject = selected;
    // Focus on an object without a Selectable is treated like no focus: Tab starts from the first
    // selectable.
    engine::Selectable* current = selected ? selected->GetComponent<engine::Selectable>() : nullptr;
    CurrentSelectable = current;
    if (!current) {
        SelectFirstSelectable();
        return;
    }
    engine::InputSystem* input = Input();
    // Without an input system, as when this is called by name or from code, Tab simply goes
    // forward.
    const bool shift =
        input && (input->GetKey(engine::KeyCode::LeftShift) || input->GetKey(engine::KeyCode::RightShift));
    engine::Selectable* next = FindTabTarget(*current, shift);
    NextSelectable = next;
    if (!next) {
        SelectFirstSelectable();
        return;
    }
    next->Select();
    // The target is kept only while the selection is changing.
    NextSelectable.Reset();
}

// Tries the main direction first and the other axis second. In Horizontal or Automatic mode,
// forward means right, then down, and backwards means left, then up. In other modes forward is
// down, then right, and backwards is up, then left. Returns null when neither direction has a
// neighbour.
engine::Selectable* MenuController::FindTabTarget(const engine::Selectable& current, bool backwards) const {
    const engine::NavigationMode mode = current.Navigation.Mode;
    const bool alongRow =
        mode == engine::NavigationMode::Horizontal || mode == engine::NavigationMode::Automatic;
    if (backwards) {
        engine::Selectable* first = alongRow ? current.FindSelectableOnLeft() : current.FindSelectableOnUp();
        return first ? first : (alongRow ? current.FindSelectableOnUp() : current.FindSelectableOnLeft());
    }
    engine::Selectable* first = alongRow ? current.FindSelectableOnRight() : current.FindSelectableOnDown();
    return first ? first : (alongRow ? current.FindSelectableOnDown() : current.FindSelectableOnRight());
}

// Takes the first of all selectables the event system knows, not only those of the top page. With
// none, CurrentSelectable is emptied and the focus stays.
void MenuController::SelectFirstSelectable() {
    const std::vector<engine::Selectable*> selectables = Events().AllSelectables();
    CurrentSelectable = selectables.empty() ? nullptr : selectables.front();
    if (!selectables.empty())
        selectables.front()->Select();
}

engine::EventSystem& MenuController::Events() const {
    return engine::EventSystem::Of(GetWorld());
}

engine::InputSystem* MenuController::Input() {
    engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    // OnFrame asks every frame, so the flag keeps the log to one warning per controller.
    if (!input && !m_WarnedNoInput) {
        m_WarnedNoInput = true;
        engine::Log::Warning("MenuController on '" + Name() +
                             "': the world has no InputSystem; Escape and Tab are not read");
    }
    return input;
}

}  // namespace QuarnSoftware::UI::Utility
