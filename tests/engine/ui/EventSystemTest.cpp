/*
 * Exercises the event system's record of the current selection and its list of selectable widgets.
 * Widgets are built in the test world, selected directly or by a simulated pointer press, and the
 * outcome is read back through Events(). Selection has an order to keep: the old widget hears of
 * its loss before the new one hears of its gain, and a change asked for in the middle is refused.
 */
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using testing_support::UiTestWorld;

class EventSystemTest : public UiTestWorld {};

TEST_F(EventSystemTest, ASelectHandlerCannotStartANestedSelection) {
    auto& first = MakeWidget<engine::Button>("First");
    auto& second = MakeWidget<engine::Button>("Second");
    bool wasSelecting = false;
    first.OnSelect.Subscribe([&] {
        wasSelecting = Events().AlreadySelecting();
        // This call arrives while first's selection is still being announced, so it is turned down
        // with a single warning and first stays selected.
        second.Select();
    });
    first.Select();
    EXPECT_TRUE(wasSelecting);
    EXPECT_FALSE(Events().AlreadySelecting());
    EXPECT_EQ(Events().CurrentSelectedGameObject(), &first.GetGameObject());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "while already selecting"), 1u);
}

TEST_F(EventSystemTest, SelectionChangesDeselectBeforeSelecting) {
    auto& first = MakeWidget<engine::Button>("First");
    auto& second = MakeWidget<engine::Button>("Second");
    std::vector<std::string> journal;
    first.OnDeselect.Subscribe([&] { journal.push_back("first-"); });
    second.OnSelect.Subscribe([&] { journal.push_back("second+"); });
    first.Select();
    second.Select();
    // Selecting the widget that is already selected must raise nothing, so the journal keeps two
    // entries rather than gaining another "second+".
    second.Select();
    EXPECT_EQ(journal, (std::vector<std::string>{"first-", "second+"}));
    EXPECT_TRUE(second.IsSelected());
    EXPECT_FALSE(first.IsSelected());
}

TEST_F(EventSystemTest, SelectablesAreListedInRegistrationOrder) {
    auto& a = MakeWidget<engine::Button>("A");
    auto& b = MakeWidget<engine::Toggle>("B");
    auto& c = MakeWidget<engine::Slider>("C");
    using List = std::vector<engine::Selectable*>;
    EXPECT_EQ(engine::Selectable::AllSelectables(world), (List{&a, &b, &c}));

    // Disabling takes a out of the list; enabling appends it, turning {a, b, c} into {b, c, a}
    // instead of restoring its old place.
    a.SetEnabled(false);
    EXPECT_EQ(Events().AllSelectables(), (List{&b, &c}));
    a.SetEnabled(true);
    EXPECT_EQ(Events().AllSelectables(), (List{&b, &c, &a})) << "enabling again registers anew, last";

    c.GetGameObject().SetActive(false);
    EXPECT_EQ(Events().AllSelectables(), (List{&b, &a}));
    world.Destroy(b.GetGameObject());
    // The list is read after a step that follows Destroy, so nothing is claimed about its content
    // between the two calls.
    world.Step(0.02f);
    EXPECT_EQ(Events().AllSelectables(), (List{&a}));
}

TEST_F(EventSystemTest, APointerPressSelectsOnlyAnInteractableWidget) {
    auto& button = MakeWidget<engine::Button>("Button");
    button.Interactable = false;
    Events().Execute(button.GetGameObject(), engine::EventTriggerType::PointerDown);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
    button.Interactable = true;
    Events().Execute(button.GetGameObject(), engine::EventTriggerType::PointerDown);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), &button.GetGameObject());
}

TEST_F(EventSystemTest, ADestroyedSelectionReadsAsNothing) {
    auto& button = MakeWidget<engine::Button>("Button");
    button.Select();
    world.Destroy(button.GetGameObject());
    world.Step(0.02f);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(Events().CurrentSelectable(), nullptr);
}

}  // namespace
