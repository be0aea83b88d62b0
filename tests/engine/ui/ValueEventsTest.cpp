/*
 * Checks one rule across several widget types: the change event fires once for a real change and
 * stays quiet otherwise. Each case has a function that adds its widget to an object, subscribes a
 * counter and returns three writes as closures. One loop then runs the same sequence on every
 * case. The order of the writes matters, because the second repeats a value only after the first
 * has put it there.
 */
#include <functional>

#include "UiTestWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using testing_support::UiTestWorld;

// Three writes of a widget's value: silently to a new value, with notification to the value it
// already has, and with notification to a new value.
struct Writes {
    std::function<void()> silentChange;
    std::function<void()> sameValue;
    std::function<void()> realChange;
};

struct Case {
    const char* name;
    // Adds the widget to the given object and makes its change event increment `fired`. The
    // counter is passed by reference so that the loop sees the increments.
    std::function<Writes(engine::GameObject&, int& fired)> attach;
};

class ValueEventsTest : public UiTestWorld {};

TEST_F(ValueEventsTest, FireOnlyOnRealChangesAndNeverWithoutNotify) {
    const Case cases[] = {
        {"Toggle",
         [](engine::GameObject& object, int& fired) {
             auto& toggle = object.AddComponent<engine::Toggle>();
             toggle.OnValueChanged.Subscribe([&fired](bool) { ++fired; });
             // `toggle` is itself a reference, so the closures reach the component held by the
             // object and can still be called after this function returns.
             return Writes{[&] { toggle.SetIsOnWithoutNotify(true); }, [&] { toggle.SetIsOn(true); },
                           [&] { toggle.SetIsOn(false); }};
         }},
        {"Slider",
         [](engine::GameObject& object, int& fired) {
             auto& slider = object.AddComponent<engine::Slider>();
             slider.OnValueChanged.Subscribe([&fired](float) { ++fired; });
             return Writes{[&] { slider.SetValueWithoutNotify(0.5f); }, [&] { slider.SetValue(0.5f); },
                           [&] { slider.SetValue(0.75f); }};
         }},
        {"Slider clamped to the same value",
         [](engine::GameObject& object, int& fired) {
             auto& slider = object.AddComponent<engine::Slider>();
             slider.OnValueChanged.Subscribe([&fired](float) { ++fired; });
             // Clamping has to come before the comparison with the current value: 7 becomes 1,
             // which the slider already holds, so no event is due. Then -3 becomes 0, which is a
             // real change.
             return Writes{[&] { slider.SetValueWithoutNotify(1.0f); }, [&] { slider.SetValue(7.0f); },
                           [&] { slider.SetValue(-3.0f); }};
         }},
        {"Scrollbar",
         [](engine::GameObject& object, int& fired) {
             auto& bar = object.AddComponent<engine::Scrollbar>();
             bar.OnValueChanged.Subscribe([&fired](float) { ++fired; });
             return Writes{[&] { bar.SetValueWithoutNotify(0.3f); }, [&] { bar.SetValue(0.3f); },
                           [&] { bar.SetValue(1.0f); }};
         }},
        {"InputField",
         [](engine::GameObject& object, int& fired) {
             auto& field = object.AddComponent<engine::InputField>();
             field.OnValueChanged.Subscribe([&fired](const std::string&) { ++fired; });
             return Writes{[&] { field.SetTextWithoutNotify("abc"); }, [&] { field.SetText("abc"); },
                           [&] { field.SetText("abcd"); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with its own counter at zero, so the expected counts do not depend on
        // earlier cases.
        int fired = 0;
        Writes writes = c.attach(Make(c.name), fired);
        writes.silentChange();
        EXPECT_EQ(fired, 0) << "a write without notify raised the event";
        writes.sameValue();
        EXPECT_EQ(fired, 0) << "a write of the current value raised the event";
        writes.realChange();
        EXPECT_EQ(fired, 1) << "a real change did not raise the event exactly once";
        // The value now equals the one being written, so the count must stay at 1 and not reach 2.
        writes.realChange();
        EXPECT_EQ(fired, 1) << "repeating the change raised the event again";
    }
}

}  // namespace
