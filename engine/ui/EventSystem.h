#pragma once
// The user interface's focus and event dispatch: the current selection (keyboard and controller
// focus), the list of selectable widgets, and delivery of pointer, selection and navigation events.
//
// Selection changes send Deselect to the old object and then Select to the new one. While that runs,
// AlreadySelecting() is true and any further SetSelectedGameObject is refused with a warning, so a
// Select handler cannot start a second change inside the first.
//
// Selectables register when they become enabled on an active object and leave when disabled;
// AllSelectables() lists them in registration order. EventSystem::Of(world) answers the world's
// event system, adding one when it has none.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class GameObject;
class Selectable;
class World;

class EventSystem : public WorldSystem {
public:
    EventSystem() = default;
    static EventSystem& Of(World& world);

    // nullptr when nothing is selected (or the selected object is gone).
    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    // The first selectable on the selected object.
    Selectable* CurrentSelectable() const;
    // nullptr clears the selection. Selecting the current object again sends nothing.
    void SetSelectedGameObject(GameObject* object);
    bool AlreadySelecting() const { return m_Selecting; }

    // Active, enabled selectables in registration order.
    std::vector<Selectable*> AllSelectables() const;
    void Register(Selectable& selectable);
    void Unregister(Selectable& selectable);

    // Moves the selection in a direction from the selected widget (arrow keys, Tab); false when
    // nothing is selected or no widget lies that way.
    bool Navigate(MoveDirection direction);
    // Submit on the selected object (Enter, the controller's confirm button).
    bool Submit();

    // Delivers an event to the handlers on this object; false when it has none that is enabled.
    bool Execute(GameObject& target, EventTriggerType type, const UiEventData& data = {});
    // Delivers a pointer event to the first object from the one hit up through its parents that has
    // an enabled handler; answers that object, or nullptr.
    GameObject* ExecuteUpwards(GameObject& hit, EventTriggerType type, const UiEventData& data = {});

    // Raised after every change of selection with the new object (nullptr when cleared).
    Event<GameObject*> SelectionChanged;

private:
    Handle<GameObject> m_Selected;
    bool m_Selecting = false;
    std::vector<Handle<Selectable>> m_Selectables;
};

}  // namespace engine
