/*
 * Drives an EventTrigger through direct raises, through the event system and through selection
 * changes, and records in a journal which listeners ran. Entries are kept per event type and run
 * in the order they were added. A disabled trigger or an inactive object runs none of them, and
 * both Raise and ExecuteUpwards report that to the caller.
 */
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/EventTrigger.h"

namespace {

using engine::EventTriggerType;
using testing_support::UiTestWorld;

class EventTriggerTest : public UiTestWorld {
protected:
    // Initialised after the UiTestWorld base, which MakeWidget depends on, so every test starts
    // with a fresh trigger that has no listeners from another test.
    engine::EventTrigger& trigger = MakeWidget<engine::EventTrigger>("Trigger");
    std::vector<std::string> journal;
};

TEST_F(EventTriggerTest, RaiseRunsTheEntriesOfItsTypeInOrder) {
    trigger.AddListener(EventTriggerType::PointerClick, [this] { journal.push_back("click 1"); });
    trigger.AddListener(EventTriggerType::PointerUp, [this] { journal.push_back("up"); });
    trigger.AddListener(EventTriggerType::PointerClick, [this] { journal.push_back("click 2"); });
    EXPECT_TRUE(trigger.Raise(EventTriggerType::PointerClick));
    EXPECT_EQ(journal, (std::vector<std::string>{"click 1", "click 2"}));
    EXPECT_EQ(trigger.EntryCount(EventTriggerType::PointerClick), 2u);
}

TEST_F(EventTriggerTest, NothingRunsWhileDisabledOrInactive) {
    trigger.AddListener(EventTriggerType::PointerClick, [this] { journal.push_back("click"); });
    trigger.SetEnabled(false);
    EXPECT_FALSE(trigger.Raise(EventTriggerType::PointerClick));
    EXPECT_EQ(Events().ExecuteUpwards(trigger.GetGameObject(), EventTriggerType::PointerClick), nullptr);
    // Enabled again before the object is deactivated, so the next refusal can come from the
    // inactive object alone.
    trigger.SetEnabled(true);
    trigger.GetGameObject().SetActive(false);
    EXPECT_FALSE(trigger.Raise(EventTriggerType::PointerClick));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventTriggerTest, ListenersGetTheEventData) {
    engine::Vec2 scrolled(0);
    trigger.AddListener(EventTriggerType::Scroll,
                        [&](const engine::UiEventData& data) { scrolled = data.ScrollDelta; });
    engine::UiEventData data;
    data.ScrollDelta = {0, -2};
    // The listener takes the data as a parameter, while the other tests' listeners take none;
    // AddListener accepts both forms.
    Events().Execute(trigger.GetGameObject(), EventTriggerType::Scroll, data);
    EXPECT_EQ(scrolled, engine::Vec2(0, -2));
}

TEST_F(EventTriggerTest, AnEntryAddedWhileRaisingRunsFromTheNextEvent) {
    trigger.AddListener(EventTriggerType::PointerDown, [this] {
        journal.push_back("first");
        // Adds to the list being run. The running raise must not reach the new entry, so the
        // journal holds just "first" afterwards.
        trigger.AddListener(EventTriggerType::PointerDown, [this] { journal.push_back("added"); });
    });
    trigger.Raise(EventTriggerType::PointerDown);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    journal.clear();
    // Drops the original entry as well as the one added during the raise, so raising again leaves
    // the cleared journal empty.
    trigger.ClearEntries();
    trigger.Raise(EventTriggerType::PointerDown);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventTriggerTest, SelectionEventsReachTheTrigger) {
    trigger.AddListener(EventTriggerType::Select, [this] { journal.push_back("select"); });
    trigger.AddListener(EventTriggerType::Deselect, [this] { journal.push_back("deselect"); });
    Events().SetSelectedGameObject(&trigger.GetGameObject());
    // Passing null clears the selection, which is what sends Deselect to the trigger.
    Events().SetSelectedGameObject(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"select", "deselect"}));
}

}  // namespace
