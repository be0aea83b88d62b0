/*
 * Keeps a flat list of entries and hands each raised event to those whose type matches. Both
 * AddListener overloads go through AddEntry, so one event type can own several entries.
 * HandleUiEvent forwards to Raise, which is where the active check and the dispatch happen.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

const TypeInfo& EventTrigger::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<EventTrigger, Component>("EventTrigger", [](auto&) {});
    return type;
}

EventTrigger::Callback& EventTrigger::AddEntry(EventTriggerType type) {
    // Entries live behind shared pointers, so growth of the vector does not move the Listeners
    // object returned here.
    m_Entries.push_back(std::make_shared<Entry>(Entry{type, {}}));
    return m_Entries.back()->Listeners;
}

EventToken EventTrigger::AddListener(EventTriggerType type,
                                     std::function<void(const UiEventData&)> listener) {
    return AddEntry(type).Subscribe(std::move(listener));
}

EventToken EventTrigger::AddListener(EventTriggerType type, std::function<void()> listener) {
    return AddEntry(type).Subscribe([listener = std::move(listener)](const UiEventData&) { listener(); });
}

std::size_t EventTrigger::EntryCount(EventTriggerType type) const {
    return static_cast<std::size_t>(std::count_if(
        m_Entries.begin(), m_Entries.end(), [type](const auto& entry) { return entry->EventId == type; }));
}

bool EventTrigger::Raise(EventTriggerType type, const UiEventData& data) {
    if (!IsActiveAndEnabled())
        return false;
    // Entries added by a listener first run at the next event; the snapshot keeps removed ones alive.
    const auto entries = m_Entries;
    for (const auto& entry : entries) {
        if (entry->EventId == type)
            entry->Listeners.Invoke(data);
    }
    // True means the trigger was active, even if no entry matched.
    return true;
}

}  // namespace engine
