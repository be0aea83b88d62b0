#pragma once
// Scene- or code-configured reactions to user-interface events on one object: entries of an event
// type, each with its own listeners, run in the order they were added. Nothing runs while the
// component is disabled or its object inactive.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class EventTrigger : public Component, public UiEventHandler {
    DUNMARCH_COMPONENT(EventTrigger)

public:
    using Callback = Event<const UiEventData&>;

    struct Entry {
        EventTriggerType EventId;
        Callback Listeners;
    };

    // A new entry for the event type; the reference stays valid while the trigger lives.
    Callback& AddEntry(EventTriggerType type);
    // A new entry with one listener.
    EventToken AddListener(EventTriggerType type, std::function<void(const UiEventData&)> listener);
    EventToken AddListener(EventTriggerType type, std::function<void()> listener);
    void ClearEntries() { m_Entries.clear(); }
    std::size_t EntryCount(EventTriggerType type) const;
    std::size_t EntryCount() const { return m_Entries.size(); }

    // Runs the entries of the type; false (nothing run) while disabled or inactive.
    bool Raise(EventTriggerType type, const UiEventData& data = {});
    void HandleUiEvent(EventTriggerType type, const UiEventData& data) override { Raise(type, data); }

private:
    std::vector<std::shared_ptr<Entry>> m_Entries;
};

}  // namespace engine
