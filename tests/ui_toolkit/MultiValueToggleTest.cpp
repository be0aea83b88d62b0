/*
 * Builds a toggle inside a scrolling list, steps it through its values by call and by held key,
 * and checks index, label, arrow triggers, callbacks and warnings. The fixture keeps pointers to
 * the scroll view, label and animator of the toggle made last, so each test makes one toggle.
 * Creating a toggle already shows the start value, which raises the callback and sets arrow
 * triggers; tests that count from zero reset the counter or read the triggers off first.
 */
#include "ui_toolkit/MultiValueToggle.h"

#include "ToolkitWorld.h"

namespace QuarnSoftware::Testing {
namespace {

using UI::MultiValueToggle;

// Arrows() reports triggers in this order, so expected lists in the tests must follow it:
// FadeInLeft comes before FadeInRight, and both before ClickedRight.
const std::vector<std::string> kArrowTriggers = {"FadeOutLeft", "FadeInLeft",  "FadeOutRight",
                                                 "FadeInRight", "ClickedLeft", "ClickedRight"};

class MultiValueToggleTest : public ToolkitWorld {
protected:
    // Nests scroll view, content and toggle, so the toggle can find the list it sits in by looking
    // up its parents.
    MultiValueToggle& MakeToggle(std::vector<std::string> values, bool wrapping = false, int startIndex = 0) {
        engine::GameObject& view = Make("List", {0, 0}, {300, 200});
        scrollView = &view.AddComponent<engine::ScrollRect>();
        scrollView->Content =
            Make("Content", {0, 0}, {300, 600}, &view).GetComponent<engine::RectTransform>();
        engine::GameObject& object =
            Make("Difficulty", {0, 0}, {200, 40}, &scrollView->Content->GetGameObject());
        // Keeps the object inactive while it is put together, so the toggle is set up only at
        // SetActive(true). By then the values, start index, sibling components and listener are in
        // place; otherwise the start value would be shown from an empty list and its callback
        // missed.
        object.SetActive(false);
        label = &Make("Label", {0, 0}, {100, 40}, &object).AddComponent<engine::Text>();
        animator = &AddAnimator(object);
        object.AddComponent<engine::Selectable>();
        object.AddComponent<engine::EventTrigger>();
        auto& toggle = object.AddComponent<MultiValueToggle>();
        toggle.Values = std::move(values);
        toggle.AllowWrapping = wrapping;
        toggle.StartIndex = startIndex;
        toggle.ChangeCallback.AddListener([this] { ++callbacks; });
        object.SetActive(true);
        return toggle;
    }
    // The arrow triggers that are set now (and clears them).
    std::vector<std::string> Arrows() {
        std::vector<std::string> set;
        // Taking a trigger clears it, so a second call in a row returns an empty list. A bare call
        // serves to discard what creation set.
        for (const std::string& trigger : kArrowTriggers) {
            if (TakeTrigger(*animator, trigger))
                set.push_back(trigger);
        }
        return set;
    }

    engine::ScrollRect* scrollView = nullptr;
    engine::Text* label = nullptr;
    engine::Animator* animator = nullptr;
    int callbacks = 0;
};

using Triggers = std::vector<std::string>;

// An arrow fades in when its direction becomes possible and out at the end of the list. From index
// 0 to 1 the left arrow returns; from 1 to 2 the right one goes. Callbacks come to 3: one for
// creation and one for each successful step.
TEST_F(MultiValueToggleTest, StepsWithoutWrappingShowTheArrowsThatStillLeadSomewhere) {
    MultiValueToggle& toggle = MakeToggle({"Normal", "Hard", "Nightmare"});
    EXPECT_EQ(label->GetText(), "Normal");
    EXPECT_EQ(callbacks, 1) << "creation shows the start value once";
    EXPECT_EQ(Arrows(), Triggers{"FadeOutLeft"});

    toggle.Increment();
    EXPECT_EQ(Arrows(), (Triggers{"FadeInLeft", "FadeInRight", "ClickedRight"}));
    toggle.Increment();
    EXPECT_EQ(Arrows(), (Triggers{"FadeOutRight", "ClickedRight"}));
    EXPECT_EQ(toggle.GetCurrentValue(), "Nightmare");
    EXPECT_EQ(label->GetText(), "Nightmare");
    EXPECT_EQ(callbacks, 3);

    // At index 2 of 3 values the step is refused before anything changes: no click trigger, no
    // callback, just the warning, which names the object.
    toggle.Increment();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "Difficulty is trying to increment value but already is at the maximum value. Check what "
                  "is calling Increment in this case!"),
        1u);
    EXPECT_EQ(toggle.CurrentIndex(), 2);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(callbacks, 3);
}

TEST_F(MultiValueToggleTest, DecrementAtTheStartWarnsWithoutWrapping) {
    MultiValueToggle& toggle = MakeToggle({"Normal", "Hard"});
    EXPECT_FALSE(toggle.CanDecrement());
    toggle.Decrement();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "Difficulty is trying to decrement value but already is at minimum value. Check what is "
                  "calling Decrement in this case!"),
        1u);
    EXPECT_EQ(toggle.CurrentIndex(), 0);
}

// With three values, stepping back from index 0 lands on 2, and stepping on from 2 lands on 0.
// Both directions remain possible throughout, so the click is the sole trigger.
TEST_F(MultiValueToggleTest, WrappingStepsPastEitherEndWithoutArrowAnimations) {
    MultiValueToggle& toggle = MakeToggle({"Normal", "Hard", "Nightmare"}, true);
    Arrows();
    toggle.Decrement();
    EXPECT_EQ(toggle.GetCurrentValue(), "Nightmare");
    EXPECT_EQ(Arrows(), Triggers{"ClickedLeft"});
    toggle.Increment();
    EXPECT_EQ(toggle.GetCurrentValue(), "Normal");
    EXPECT_EQ(Arrows(), Triggers{"ClickedRight"});
}

// An unlisted value is turned down before any callback. A listed one raises the callback twice,
// unlike Increment, which raises it once, so listeners must cope with a call made while the label
// still shows the old text.
TEST_F(MultiValueToggleTest, SetValueShowsAListedValueAndIgnoresOthers) {
    MultiValueToggle& toggle = MakeToggle({"Classic", "TimeTrial"});
    callbacks = 0;
    toggle.SetValue("Challenge");
    EXPECT_EQ(toggle.CurrentIndex(), 0);
    EXPECT_EQ(callbacks, 0);
    toggle.SetValue("TimeTrial");
    EXPECT_EQ(toggle.CurrentIndex(), 1);
    EXPECT_EQ(label->GetText(), "TimeTrial");
    EXPECT_EQ(callbacks, 2) << "raised before and after the label changes";
}

TEST_F(MultiValueToggleTest, AnIndexOutsideTheListKeepsTheLabel) {
    MultiValueToggle& toggle = MakeToggle({"Low", "High"});
    callbacks = 0;
    // The index is neither clamped nor refused: the warning reports 5 and the current value finds
    // no entry. The first callback is raised before the range check, and the failed label update
    // skips the second.
    toggle.SetCurrentIndex(5);
    EXPECT_EQ(
        log.Count(
            engine::LogLevel::Warning,
            "MultiValueToggle trying to update text to index out of range. Current Index: 5, but Values "
            "only has: 2"),
        1u);
    EXPECT_EQ(label->GetText(), "Low");
    EXPECT_EQ(callbacks, 1) << "only the call before the text update";
    EXPECT_EQ(toggle.GetCurrentValue(), "");
}

// With no values there is no index to wrap to. Each of the two steps logs a warning and raises no
// callback; the log is not cleared after creation, so the count is a lower bound.
TEST_F(MultiValueToggleTest, WrappingOverAnEmptyListIsHarmless) {
    MultiValueToggle& toggle = MakeToggle({}, true);
    callbacks = 0;
    toggle.Increment();
    toggle.Decrement();
    EXPECT_EQ(callbacks, 0);
    EXPECT_GE(log.CountContaining(engine::LogLevel::Warning, "index out of range"), 2u);
}

TEST_F(MultiValueToggleTest, HeldArrowKeysStepEveryDelayWhileFocused) {
    std::vector<std::string> values;
    // Ten values leave room: at most five steps from index 0 stay clear of the end at 9, so the
    // limit cannot distort the count.
    for (int i = 0; i < 10; ++i)
        values.push_back(std::to_string(i));
    MultiValueToggle& toggle = MakeToggle(values);
    input->PressKey(engine::KeyCode::RightArrow);
    RunFor(1.0f);
    EXPECT_EQ(toggle.CurrentIndex(), 0) << "not focused";

    events->SetSelectedGameObject(&toggle.GetGameObject());
    RunFor(1.0f);
    const int steps = toggle.CurrentIndex();
    // A range, because the exact count depends on how frames fall against the delay. The return
    // trip is measured from the count actually reached, and half a second gives two steps.
    EXPECT_GE(steps, 4);
    EXPECT_LE(steps, 5);
    input->ReleaseKey(engine::KeyCode::RightArrow);
    input->PressKey(engine::KeyCode::LeftArrow);
    RunFor(0.5f);
    EXPECT_EQ(toggle.CurrentIndex(), steps - 2);
}

// Nothing selects the toggle beforehand, so the focus can only come from the step itself. Held
// arrow keys depend on that focus.
TEST_F(MultiValueToggleTest, SteppingFocusesTheToggle) {
    MultiValueToggle& toggle = MakeToggle({"A", "B"});
    toggle.Increment();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &toggle.GetGameObject());
}

// Two components take input, so both must be switched: the Selectable through Interactable and the
// EventTrigger through its enabled flag.
TEST_F(MultiValueToggleTest, DisablingStopsInputAndPlaysItsAnimation) {
    MultiValueToggle& toggle = MakeToggle({"A", "B"});
    toggle.Disable();
    EXPECT_FALSE(toggle.Selectable->Interactable);
    EXPECT_FALSE(toggle.EventTrigger->Enabled());
    EXPECT_TRUE(TakeTrigger(*animator, "Disabled"));
    toggle.Enable();
    EXPECT_TRUE(toggle.Selectable->Interactable);
    EXPECT_TRUE(toggle.EventTrigger->Enabled());
    EXPECT_TRUE(TakeTrigger(*animator, "Enabled"));
}

TEST_F(MultiValueToggleTest, ScrollingOverTheToggleScrollsItsList) {
    MultiValueToggle& toggle = MakeToggle({"A", "B"});
    EXPECT_EQ(toggle.ParentScrollView.Get(), scrollView);
    // Starts at the top, 1.0, so a downward scroll has room to lower the position: the content is
    // 600 high in a view of 200.
    scrollView->SetVerticalNormalizedPosition(1);
    const float before = scrollView->VerticalNormalizedPosition();
    ASSERT_FLOAT_EQ(before, 1.0f);
    engine::UiEventData scroll;
    scroll.ScrollDelta = {0, -3};
    // Raised on the toggle's own trigger and not on the list, so the position moves only if the
    // toggle passes the event on to ParentScrollView.
    toggle.EventTrigger->Raise(engine::EventTriggerType::Scroll, scroll);
    EXPECT_LT(scrollView->VerticalNormalizedPosition(), before);
}

// The list grows to A, B, A, C, D, E, F; removing C, A and F leaves B, D, E, so removing a value
// takes its duplicates too. Index 1 now points at D while the label still reads B: list edits do
// not refresh the toggle, and index and label can disagree afterwards.
TEST_F(MultiValueToggleTest, ListChangesLeaveTheIndexAndLabel) {
    MultiValueToggle& toggle = MakeToggle({"A", "B", "A", "C"}, false, 1);
    toggle.AddValue("D");
    toggle.AddValues({"E", "F"});
    toggle.RemoveValue("C");
    toggle.RemoveValues({"A", "F"});
    EXPECT_EQ(toggle.GetAllValues(), (std::vector<std::string>{"B", "D", "E"}));
    EXPECT_EQ(toggle.CurrentIndex(), 1);
    EXPECT_EQ(label->GetText(), "B");
}

}  // namespace
}  // namespace QuarnSoftware::Testing
