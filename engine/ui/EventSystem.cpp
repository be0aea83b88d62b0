/*
 * Holds the selection and the list of selectables and delivers events to handler components.
 * Selection, navigation and submit all go through Execute, which calls the enabled handlers on one
 * object; ExecuteUpwards repeats it along the parents. Handlers may change the scene while they
 * run, so objects are held through handles that are resolved again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem& EventSystem::Of(World& world) {
    if (EventSystem* system = world.GetSystem<EventSystem>())
        return *system;
    return world.AddSystem<EventSystem>();
}

Selectable* EventSystem::CurrentSelectable() const {
    GameObject* selected = m_Selected.Get();
    return selected ? selected->GetComponent<Selectable>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (m_Selecting) {
        Log::Warning("Attempting to select " + (object ? object->Name() : std::string("nothing")) +
                     " while already selecting an object.");
        return;
    }
    GameObject* previous = m_Selected.Get();
    if (object == previous)
        return;
    // Covers both events, so a handler of either one cannot change the selection from inside.
    m_Selecting = true;
    if (previous)
        Execute(*previous, EventTriggerType::Deselect);
    m_Selected = Handle<GameObject>(object);
    if (GameObject* selected = m_Selected.Get())
        Execute(*selected, EventTriggerType::Select);
    // Cleared before SelectionChanged is raised, so its listeners may select another object.
    m_Selecting = false;
    SelectionChanged.Invoke(m_Selected.Get());
}

std::vector<Selectable*> EventSystem::AllSelectables() const {
    std::vector<Selectable*> live;
    for (const Handle<Selectable>& handle : m_Selectables) {
        if (Selectable* selectable = handle.Get())
            live.push_back(selectable);
    }
    return live;
}

void EventSystem::Register(Selectable& selectable) {
    const Handle<Selectable> handle(selectable);
    // Registering twice keeps the first position, which preserves the order AllSelectables
    // reports.
    if (std::find(m_Selectables.begin(), m_Selectables.end(), handle) == m_Selectables.end()) {
        m_Selectables.push_back(handle);
    }
}

void EventSystem::Unregister(Selectable& selectable) {
    const Handle<Selectable> handle(selectable);
    // Also sweeps out handles whose selectable is gone.
    std::erase_if(m_Selectables, [&](const Handle<Selectable>& entry) { return entry == handle || !entry; });
}

bool EventSystem::Navigate(MoveDirection direction) {
    GameObject* selected = m_Selected.Get();
    if (!selected || direction == MoveDirection::None)
        return false;
    UiEventData data;
    data.Direction = direction;
    Execute(*selected, EventTriggerType::Move, data);
    // The Move handler does the selecting, so success is judged by comparing the selection before
    // and after.
    return m_Selected.Get() != selected;
}

bool EventSystem::Submit() {
    GameObject* selected = m_Selected.Get();
    return selected && Execute(*selected, EventTriggerType::Submit);
}

bool EventSystem::Execute(GameObject& target, EventTriggerType type, const UiEventData& data) {
    // Collected before any call because a handler may add, remove or destroy components, which
    // would upset a loop over the live list.
    std::vector<Handle<Component>> handlers;
    for (const auto& component : target.Components()) {
        if (dynamic_cast<UiEventHandler*>(component.get()))
            handlers.emplace_back(component.get());
    }
    bool handled = false;
    for (const Handle<Component>& handle : handlers) {
        Component* component = handle.Get();
        // Checked just before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (!component || !component->IsActiveAndEnabled())
            continue;
        dynamic_cast<UiEventHandler*>(component)->HandleUiEvent(type, data);
        handled = true;
    }
    return handled;
}

GameObject* EventSystem::ExecuteUpwards(GameObject& hit, EventTriggerType type, const UiEventData& data) {
    for (Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
        // True means that a handler ran, whatever it did with the event, so the climb ends at that
        // object.
        if (Execute(t->GetGameObject(), type, data))
            return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace engine
