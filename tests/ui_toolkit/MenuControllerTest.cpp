/*
 * Puts a MenuController on a canvas, pushes and pops pages through it, and checks what reaches the
 * pages, the canvas animator, the event system and the log. Calls go in directly or as key
 * releases, and page changes are read back from animator triggers, the audio source, the enabled
 * state of buttons and the focused object. TakeTrigger clears what it reads, so a later check sees
 * just what happened since. Controller fields are set before the first frame runs, because
 * start-up reads them then. Canvas, event system, input and log come from ToolkitWorld and are
 * shared within a test, which is why several tests clear the log or read off a trigger midway.
 */
#include "ui_toolkit/MenuController.h"

#include "ToolkitWorld.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::Utility::MenuController;
using UI::Utility::Page;

// Counts its pops, to show that PopAllPages goes through the virtual slot.
class CountingController : public MenuController {
    DUNMARCH_COMPONENT(CountingController)
public:
    int pops = 0;
    // Counts before delegating, so a pop that the base class refuses is counted too. With
    // ForceKeepOnePage and five pages that gives five counted pops although one page stays.
    void PopPage() override {
        ++pops;
        MenuController::PopPage();
    }
};

const engine::TypeInfo& CountingController::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<CountingController, MenuController>("CountingController", [](auto&) {});
    return type;
}

class MenuControllerTest : public ToolkitWorld {
protected:
    // The component is added first and configured afterwards, so the caller must not run a frame
    // before this returns; start-up would otherwise miss StartVisible and InitialPage. It always
    // uses the shared canvasObject, so a test that needs a fresh menu per round builds its own
    // object instead. The listeners write to the fixture's counters and therefore rely on the
    // fixture outliving the events.
    template <class C = MenuController>
    C& MakeController(bool startVisible, Page* initial = nullptr) {
        AddAnimator(canvasObject);
        C& controller = canvasObject.AddComponent<C>();
        controller.StartVisible = startVisible;
        controller.InitialPage = initial;
        controller.OnShow.AddListener([this] { ++shows; });
        controller.OnHide.AddListener([this] { ++hides; });
        return controller;
    }
    engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
    // The page needs at least one button: front() on an empty vector is undefined, so pages made
    // with 0 buttons must not be passed here.
    static engine::GameObject* FirstButton(const Page& page) {
        return &Buttons(page).front()->GetGameObject();
    }

    int shows = 0;
    int hides = 0;
};

// Covering a page switches its buttons off in both rounds, but the exit and the later re-entry
// animation run only with ExitOnNewPagePush. A page that stayed drawn has nothing to come back
// from, so both trigger checks compare with the same flag.
TEST_F(MenuControllerTest, ACoveredPageLeavesAndComesBackOnlyWhenAskedTo) {
    for (bool exitOnPush : {true, false}) {
        SCOPED_TRACE(exitOnPush ? "ExitOnNewPagePush" : "stays drawn");
        Page& a = MakePage("A", 2, [&](Page& p) {
            p.ExitOnNewPagePush = exitOnPush;
            p.EntryClip = Clip("In", 0.3f);
            p.ExitClip = Clip("Out", 0.3f);
        });
        Page& b = MakePage("B", 1, [&](Page& p) { p.ExitClip = Clip("Out", 0.3f); });
        // Each round gets its own menu object, so the stack of the first round cannot leak into
        // the second.
        engine::GameObject& object = Make("Menu");
        object.AddComponent<engine::Canvas>();
        auto& menu = object.AddComponent<MenuController>();
        menu.PushPage(a);
        // The entry sound lasts 0.3 s and its source goes off 0.1 s later, at 0.4 s. Waiting 0.5 s
        // means that a source found enabled after the next push could only have been switched on
        // by that push.
        RunFor(0.5f);
        // Reads off the first entry; left set, it would look like a re-entry after the pop and
        // fail the round with exitOnPush false.
        TakeTrigger(AnimatorOf(a), "SlideInLeft");

        menu.PushPage(b);
        EXPECT_EQ(TakeTrigger(AnimatorOf(a), "SlideOutLeft"), exitOnPush);
        EXPECT_FALSE(AudioOf(a).Enabled()) << "a covered page leaves without sound";
        EXPECT_FALSE(Buttons(a)[0]->Enabled());
        EXPECT_EQ(Selected(), FirstButton(b));

        menu.PopPage();
        EXPECT_TRUE(TakeTrigger(AnimatorOf(b), "SlideOutLeft"));
        EXPECT_TRUE(AudioOf(b).IsPlaying()) << "a popped page leaves with sound";
        EXPECT_FALSE(Buttons(b)[0]->Enabled());
        EXPECT_TRUE(Buttons(a)[0]->Enabled());
        EXPECT_EQ(Selected(), FirstButton(a));
        EXPECT_EQ(TakeTrigger(AnimatorOf(a), "SlideInLeft"), exitOnPush);
        EXPECT_FALSE(AudioOf(a).Enabled()) << "an uncovered page comes back without sound";
    }
}

// The fade follows the canvas state, not the number of pushes: the first push shows the canvas, a
// second push and its pop leave both counters alone, and the pop that empties the stack hides it.
TEST_F(MenuControllerTest, AHiddenCanvasFadesInWithItsFirstPageAndOutWithItsLast) {
    Page& a = MakePage("A");
    Page& b = MakePage("B");
    auto& menu = MakeController(false, &a);
    engine::Animator& canvasAnimator = AnimatorOf(menu);
    // Gives start-up its chance to push the initial page, so the empty stack below is a result and
    // not just the state before the first frame.
    Frames(1);
    EXPECT_TRUE(menu.PageStack.empty()) << "a hidden canvas pushes nothing at start";
    menu.PushPage(a);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(TakeTrigger(canvasAnimator, "FadeIn"));
    menu.PushPage(b);
    menu.PopPage();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 0);
    menu.PopPage();
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(TakeTrigger(canvasAnimator, "FadeOut"));
    EXPECT_FALSE(menu.IsVisible);
    menu.FadeOut();
    EXPECT_EQ(hides, 1) << "a second fade in the same state does nothing";
    // The first FadeIn was read off above, so a trigger found here would mean that a later call
    // faded the canvas in again.
    EXPECT_FALSE(TakeTrigger(canvasAnimator, "FadeIn"));
}

// Here the canvas is already visible when the page arrives, so OnShow stays silent while the page
// itself still slides in.
TEST_F(MenuControllerTest, AVisibleCanvasPushesItsInitialPageAtStartWithoutFading) {
    Page& a = MakePage("A");
    auto& menu = MakeController(true, &a);
    Frames(1);
    // Must be an ASSERT: back() on an empty stack is undefined, so the test has to stop here if
    // nothing was pushed.
    ASSERT_EQ(menu.PageStack.size(), 1u);
    EXPECT_EQ(menu.PageStack.back().Get(), &a);
    EXPECT_TRUE(menu.IsVisible);
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(AnimatorOf(menu).IsTriggerSet("FadeIn"));
    EXPECT_TRUE(AnimatorOf(a).IsTriggerSet("SlideInLeft"));
}

// Both cases make five PopPage calls. Without the flag the stack goes from 5 to 0; with it, four
// calls remove a page and the fifth leaves the last one, so the size ends at 1. The missing
// warning shows that the loop never pops an empty stack.
TEST_F(MenuControllerTest, PopAllPagesPopsEveryPageUnlessOneMustStay) {
    struct Case {
        bool forceKeepOnePage;
        std::size_t left;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.forceKeepOnePage ? "ForceKeepOnePage" : "free");
        engine::GameObject& object = Make("Menu");
        auto& menu = object.AddComponent<CountingController>();
        menu.ForceKeepOnePage = c.forceKeepOnePage;
        for (int i = 0; i < 5; ++i)
            menu.PushPage(MakePage("Page " + std::to_string(i), 0));
        log.Clear();
        menu.PopAllPages();
        EXPECT_EQ(menu.pops, 5);
        EXPECT_EQ(menu.PageStack.size(), c.left);
        EXPECT_EQ(
            log.Count(engine::LogLevel::Warning, "Trying to pop page when there are none on the stack!"), 0u);
    }
}

// Two ways for a pop to remove nothing: an empty stack logs a warning, while a page held by
// ForceKeepOnePage stays without a log entry or an exit animation.
TEST_F(MenuControllerTest, PoppingAnEmptyStackWarnsAndTheLastKeptPageIsSilent) {
    auto& menu = MakeController(true);
    Frames(1);
    menu.PopPage();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to pop page when there are none on the stack!"),
              1u);
    Page& a = MakePage("A", 0);
    menu.ForceKeepOnePage = true;
    menu.PushPage(a);
    TakeTrigger(AnimatorOf(a), "SlideInLeft");
    // Drops the earlier warning from the empty pop and whatever the push logged; the last check
    // wants a log with no entries at all.
    log.Clear();
    menu.PopPage();
    EXPECT_EQ(menu.PageStack.size(), 1u);
    EXPECT_FALSE(TakeTrigger(AnimatorOf(a), "SlideOutLeft"));
    EXPECT_TRUE(log.Entries().empty());
}

// The stack holds occurrences, not distinct pages. It goes A, B, A, then A, B, then A, then empty,
// so IsPageInStack(a) stays true until the third pop.
TEST_F(MenuControllerTest, APagePushedTwiceIsPoppedTwice) {
    Page& a = MakePage("A", 0);
    Page& b = MakePage("B", 0);
    auto& menu = MakeController(true);
    Frames(1);
    menu.PushPage(a);
    menu.PushPage(b);
    menu.PushPage(a);
    EXPECT_EQ(menu.PageStack.size(), 3u);
    menu.PopPage();
    EXPECT_TRUE(menu.IsPageInStack(a)) << "the first occurrence is still there";
    menu.PopPage();
    EXPECT_FALSE(menu.IsPageInStack(b));
    menu.PopPage();
    EXPECT_FALSE(menu.IsPageInStack(a));
}

// The canvas state matters only when the stack is empty: then a visible menu opens InitialPage and
// a hidden one ignores the key. With two pages, Escape pops one in either state, from 2 to 1.
TEST_F(MenuControllerTest, EscapeGoesBackOrOpensTheInitialPage) {
    struct Case {
        std::string name;
        bool canvasEnabled;
        int pagesBefore;
        std::size_t pagesAfter;
    };
    const std::vector<Case> cases = {
        {"visible, empty stack: opens the initial page", true, 0, 1},
        {"visible: pops", true, 2, 1},
        {"hidden, empty stack: nothing", false, 0, 0},
        {"hidden: still pops", false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = Make("Menu " + c.name);
        auto& menuCanvas = object.AddComponent<engine::Canvas>();
        auto& menu = object.AddComponent<MenuController>();
        menu.StartVisible = false;
        menu.InitialPage = &MakePage("Initial " + c.name, 0);
        for (int i = 0; i < c.pagesBefore; ++i)
            menu.PushPage(MakePage("Page " + std::to_string(i), 0));
        // Set after the pushes, so the case's value is the one in force when Escape arrives,
        // whatever pushing did to the canvas.
        menuCanvas.SetEnabled(c.canvasEnabled);
        Release({engine::KeyCode::Escape});
        EXPECT_EQ(menu.PageStack.size(), c.pagesAfter);
        // Without this the menu of an earlier round would still be alive to react to the next
        // Escape.
        world.Destroy(object);
    }
}

// The pop puts the focus on A's first button. Had Tab been handled in the same frame, the focus
// would already be on the second one, which is where the separate Tab afterwards takes it.
TEST_F(MenuControllerTest, EscapeAndTabInOneFrameOnlyGoBack) {
    Page& a = MakePage("A", 2);
    Page& b = MakePage("B", 1);
    auto& menu = MakeController(true, &a);
    Frames(1);
    menu.PushPage(b);
    Release({engine::KeyCode::Escape, engine::KeyCode::Tab});
    ASSERT_EQ(menu.PageStack.size(), 1u);
    EXPECT_EQ(Selected(), FirstButton(a)) << "Tab did not move the focus on";
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &Buttons(a)[1]->GetGameObject());
}

TEST_F(MenuControllerTest, TabFocusesTheFirstWidgetWhenNothingIsFocused) {
    Page& a = MakePage("A", 3);
    MakeController(true, &a);
    Frames(1);
    // Start-up has pushed A and focused its first button, so the focus must be cleared for the Tab
    // below to prove anything.
    events->SetSelectedGameObject(nullptr);
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), FirstButton(a));
}

TEST_F(MenuControllerTest, ShiftTabWalksLeftAlongARowThenUp) {
    Page& a = MakePage("A", 3);
    engine::GameObject& above = Make("Above", {-150, 200}, {100, 40}, &a.GetGameObject());
    above.AddComponent<engine::Button>();
    // Puts button 0 at the same x as the widget above it, so the upward search has a target
    // straight over it once the search to the left finds nothing.
    Buttons(a)[0]->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-150, 0});
    auto& menu = MakeController(true);
    Frames(1);
    menu.PushPage(a);
    const std::vector<engine::Button*> row = Buttons(a);
    events->SetSelectedGameObject(&row[2]->GetGameObject());
    // Shift stays down over the next three Tab releases; letting it go later turns the last Tab
    // into a step to the right.
    input->PressKey(engine::KeyCode::LeftShift);
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &row[1]->GetGameObject());
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &row[0]->GetGameObject());
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &above) << "nothing further left: up";
    input->ReleaseKey(engine::KeyCode::LeftShift);
    events->SetSelectedGameObject(&row[0]->GetGameObject());
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &row[1]->GetGameObject());
}

TEST_F(MenuControllerTest, TabFromAVerticalWidgetLooksDownFirst) {
    Page& a = MakePage("A", 2);
    engine::GameObject& below = Make("Below", {0, -150}, {100, 40}, &a.GetGameObject());
    below.AddComponent<engine::Button>();
    auto& menu = MakeController(true);
    Frames(1);
    menu.PushPage(a);
    engine::Button& first = *Buttons(a)[0];
    // In the default mode Tab would go to the next button in the row. Vertical navigation makes
    // the widget below the target, although button 1 is there too.
    first.Navigation.Mode = engine::NavigationMode::Vertical;
    events->SetSelectedGameObject(&first.GetGameObject());
    Release({engine::KeyCode::Tab});
    EXPECT_EQ(Selected(), &below);
}

TEST_F(MenuControllerTest, TheFirstFocusItemIsFocusedAtStart) {
    Page& a = MakePage("A", 2);
    auto& menu = MakeController(true, &a);
    // The second button is chosen on purpose: pushing the initial page focuses the first one by
    // itself, so only another target shows that this field is used.
    menu.FirstFocusItem = &Buttons(a)[1]->GetGameObject();
    Frames(1);
    EXPECT_EQ(Selected(), &Buttons(a)[1]->GetGameObject());
}

// Enabled() is the component's own flag and is independent of the active state of its object, so
// both calls must also find widgets on inactive children.
TEST_F(MenuControllerTest, SelectablesAreSwitchedEvenOnInactiveObjects) {
    Page& a = MakePage("A", 2);
    engine::GameObject& hidden = Buttons(a)[1]->GetGameObject();
    hidden.SetActive(false);
    auto& menu = MakeController(true);
    menu.EnableSelectablesOnPage(a);
    EXPECT_TRUE(Buttons(a)[1]->Enabled());
    menu.DisableSelectablesOnPage(a);
    EXPECT_FALSE(Buttons(a)[1]->Enabled());
    EXPECT_FALSE(Buttons(a)[0]->Enabled());
}

TEST_F(MenuControllerTest, NoFocusMoveWhileASelectionChangeIsUnderWay) {
    Page& a = MakePage("A", 1);
    Page& b = MakePage("B", 1);
    auto& menu = MakeController(true, &a);
    Frames(1);
    // A widget that opens page B as it is selected: the push happens inside the selection change.
    engine::Button& opener = *Buttons(a)[0];
    // Start-up has focused the opener already. Clearing the focus first makes the selection below
    // a real change, which raises OnSelect.
    events->SetSelectedGameObject(nullptr);
    opener.OnSelect.Subscribe([&] { menu.PushPage(b); });
    events->SetSelectedGameObject(&opener.GetGameObject());
    EXPECT_EQ(menu.PageStack.size(), 2u);
    // A push normally focuses the new page's first button. Here the focus stays on the opener,
    // because a second selection started inside the first is what the event system warns about.
    EXPECT_EQ(Selected(), &opener.GetGameObject());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "while already selecting"), 0u);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
