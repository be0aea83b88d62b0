/*
 * Checks the error page that ShowError puts on top of the menu's page stack, and the ways it
 * leaves again. Each test starts the menu, opens the page with its two flags and an optional retry
 * action, then clicks a button or the area outside and looks at the stack or at a counter the
 * action changes. The retry chain is filled by a setup and emptied by ClearDelegate.
 */
#include "menus/ErrorPage.h"

#include "MenuFixture.h"
#include "engine/ui/EventTrigger.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class ErrorPageTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartMenu();
        // Found once, before any error is shown. ShowError brings up this same object each time,
        // so comparing Top() with it tells whether an error is open.
        page = &Find<UI::ErrorPage>("Error Page");
    }
    void TapUnderlay() {
        Find<engine::EventTrigger>("Underlay").Raise(engine::EventTriggerType::PointerClick);
    }

    UI::ErrorPage* page = nullptr;
};

TEST_F(ErrorPageTest, WhatADismissibleErrorOffersDependsOnItsSetup) {
    struct Case {
        const char* name;
        bool dismissible;
        bool hideRetry;
    };
    const Case cases[] = {
        {"dismissible with retry", true, false},
        {"dismissible without retry", true, true},
        {"retry only", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu().ShowError("Title", "Message", c.dismissible, c.hideRetry, [] {});
        ASSERT_EQ(Top(), page);
        EXPECT_EQ(Shown("Continue Button"), c.dismissible);
        EXPECT_EQ(Shown("Close Button"), c.dismissible);
        EXPECT_EQ(Shown("Retry Button"), !c.hideRetry);
        TapUnderlay();
        EXPECT_EQ(Top() == page, !c.dismissible) << "a tap outside dismisses only a dismissible error";
        // The error that can't be dismissed is still open after the tap and has to be popped by
        // hand, or it would stay on the stack.
        if (Top() == page)
            Menu().PopPage();
    }
}

TEST_F(ErrorPageTest, RetryPopsTheErrorPageBeforeTheActionRuns) {
    std::size_t stackDuringRetry = 0;
    // The action records the stack size at the moment it runs: 2 pages with the error open, 1 if
    // the page was popped first.
    Menu().ShowError("Title", "Message", true, false, [&] { stackDuringRetry = Menu().PageStack.size(); });
    ASSERT_EQ(Menu().PageStack.size(), 2u);
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(stackDuringRetry, 1u);
    EXPECT_EQ(Menu().PageStack.size(), 1u);
}

TEST_F(ErrorPageTest, ANewSetupReplacesTheRetryChain) {
    int first = 0;
    int second = 0;
    Menu().ShowError("One", "Message", true, false, [&] { ++first; });
    // Leaves without running the retry, so the first action would still be in the chain if the
    // next setup merely added to it.
    Menu().PopPage();
    Menu().ShowError("Two", "Message", true, false, [&] { ++second; });
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ErrorPageTest, AVisibleRetryWithoutActionWarnsAndDoesNothing) {
    Menu().ShowError("Title", "Message", true);
    EXPECT_TRUE(Logged(UI::ErrorPage::NO_RETRY_ACTION_WARNING));
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(Top(), page) << "the retry chain is empty, so nothing pops the page";

    // The first warning would still be found in the log and spoil the check below, which expects
    // none when the retry button is hidden.
    log.Clear();
    Menu().PopPage();
    Menu().ShowError("Title", "Message", true, true);
    EXPECT_FALSE(Logged(UI::ErrorPage::NO_RETRY_ACTION_WARNING));
}

TEST_F(ErrorPageTest, ClearDelegateEmptiesTheChain) {
    int runs = 0;
    Menu().ShowError("Title", "Message", true, false, [&] { ++runs; });
    page->ClearDelegate();
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
