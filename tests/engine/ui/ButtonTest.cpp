/*
 * Checks when a button accepts a click and how clicks reach it: by a direct Click call, by a
 * pointer event, by an event passed up from a child, or by Submit on the selected button. All of
 * these end in OnClick, so the tests count calls of a subscribed listener. Whether a click counts
 * depends on the button, its object, its ancestors and the canvas groups above it.
 */
#include <functional>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using testing_support::UiTestWorld;

class ButtonTest : public UiTestWorld {};

TEST_F(ButtonTest, ClickOnlyWhenTheButtonTakesInput) {
    struct Case {
        const char* name;
        // Puts the button (under a panel) into the state under test.
        std::function<void(engine::Button&, engine::GameObject& panel)> arrange;
        // Both the expected answer of Click and whether the listener runs.
        bool clicks;
    };
    // A group that is not interactable blocks the buttons below it, unless the group is disabled
    // or a group nearer to the button ignores its parents.
    const Case cases[] = {
        {"plain", [](engine::Button&, engine::GameObject&) {}, true},
        {"not interactable", [](engine::Button& b, engine::GameObject&) { b.Interactable = false; }, false},
        {"component disabled", [](engine::Button& b, engine::GameObject&) { b.SetEnabled(false); }, false},
        {"object inactive",
         [](engine::Button& b, engine::GameObject&) { b.GetGameObject().SetActive(false); }, false},
        {"panel inactive", [](engine::Button&, engine::GameObject& p) { p.SetActive(false); }, false},
        {"group not interactable",
         [](engine::Button&, engine::GameObject& p) {
             p.AddComponent<engine::CanvasGroup>().Interactable = false;
         },
         false},
        {"disabled group has no say",
         [](engine::Button&, engine::GameObject& p) {
             auto& group = p.AddComponent<engine::CanvasGroup>();
             group.Interactable = false;
             group.SetEnabled(false);
         },
         true},
        {"own group ignores the refusing parent",
         [](engine::Button& b, engine::GameObject& p) {
             p.AddComponent<engine::CanvasGroup>().Interactable = false;
             b.GetGameObject().AddComponent<engine::CanvasGroup>().IgnoreParentGroups = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Panel and button are made anew, so no group or flag from an earlier case affects this
        // one.
        engine::GameObject& panel = Make("Panel", {0, 0}, {400, 400});
        auto& button = MakeWidget<engine::Button>("Button", {0, 0}, {100, 40}, &panel);
        int clicks = 0;
        button.OnClick.Subscribe([&] { ++clicks; });
        c.arrange(button, panel);
        EXPECT_EQ(button.Click(), c.clicks);
        Events().Execute(button.GetGameObject(), engine::EventTriggerType::PointerClick);
        // The button was clicked twice, once directly and once through the event system, and both
        // ways must obey the same rules.
        EXPECT_EQ(clicks, c.clicks ? 2 : 0);
    }
}

TEST_F(ButtonTest, APointerClickOnAChildGraphicReachesTheButton) {
    auto& button = MakeWidget<engine::Button>("Button");
    auto& icon = MakeWidget<engine::Image>("Icon", {0, 0}, {20, 20}, &button.GetGameObject());
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    // The icon does not handle clicks, so the event climbs to its parent; the answer is the object
    // that handled it.
    EXPECT_EQ(Events().ExecuteUpwards(icon.GetGameObject(), engine::EventTriggerType::PointerClick),
              &button.GetGameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SubmitClicksTheSelectedButton) {
    auto& button = MakeWidget<engine::Button>("Button");
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    EXPECT_FALSE(Events().Submit()) << "nothing is selected yet";
    button.Select();
    EXPECT_TRUE(Events().Submit());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AListenerMayReplaceTheListenersWhileClicked) {
    auto& button = MakeWidget<engine::Button>("Button");
    int retries = 0;
    // The listener removes itself while it is running, so the invocation has to cope with its list
    // changing underneath it.
    button.OnClick.Subscribe([&] {
        button.OnClick.Clear();
        button.OnClick.Subscribe([&] { ++retries; });
    });
    button.Click();
    // The new listener was added during the click and must wait for the next one.
    EXPECT_EQ(retries, 0);
    button.Click();
    EXPECT_EQ(retries, 1);
}

}  // namespace
