/*
 * Turns one pointer sample per frame into interface events. Update finds the object under the
 * pointer, sends hover changes first, then compares the button with the previous frame to call
 * Press or Release, and finally scrolls. Event handlers may destroy objects, so the hovered and
 * pressed objects are kept as handles between frames and read again after events.
 */
#include "engine/window/UiPointer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// An object counts as inside itself.
bool IsInside(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor)
            return true;
    return false;
}

UiEventData EventAt(const PointerFrame& frame, const Vec2& delta = Vec2(0)) {
    UiEventData data;
    data.Position = frame.position;
    data.Delta = delta;
    data.ScrollDelta = frame.scroll;
    return data;
}

// A focused input field stops editing when the pointer goes down anywhere else.
void EndEditingUnless(World& world, const GameObject* pressed) {
    // Must run before the selection is cleared, because the field is found through the selection.
    auto* field = dynamic_cast<InputField*>(EventSystem::Of(world).CurrentSelectable());
    if (field && field->IsFocused() && (!pressed || &field->GetGameObject() != pressed))
        field->DeactivateInputField();
}

}  // namespace

GameObject* UiPointer::HitAt(World& world, const Vec2& screenPoint) {
    std::vector<GraphicRaycaster*> raycasters;
    for (GraphicRaycaster* raycaster : world.FindObjectsOfRegisteredType<GraphicRaycaster>()) {
        const Canvas* canvas = raycaster->GetGameObject().GetComponent<Canvas>();
        if (raycaster->Enabled() && canvas && canvas->Enabled() && canvas->IsScreenSpaceRoot())
            raycasters.push_back(raycaster);
    }
    auto order = [](const GraphicRaycaster* r) {
        // The canvas is there without a check, since only raycasters that have one were collected.
        return r->GetGameObject().GetComponent<Canvas>()->SortingOrder;
    };
    // Later canvases of one order draw over earlier ones, so they are asked first.
    std::reverse(raycasters.begin(), raycasters.end());
    // The stable sort keeps the reversed sequence among equal orders: canvases A and B of order 0
    // and C of order 1, found in that sequence, are asked as C, B, A.
    std::stable_sort(
        raycasters.begin(), raycasters.end(),
        [&order](const GraphicRaycaster* a, const GraphicRaycaster* b) { return order(a) > order(b); });
    // The first canvas with a hit decides, and those below it are not asked.
    for (const GraphicRaycaster* raycaster : raycasters) {
        const std::vector<Graphic*> hits = raycaster->Raycast(screenPoint);
        if (!hits.empty())
            return &hits.front()->GetGameObject();
    }
    return nullptr;
}

void UiPointer::Update(World& world, const PointerFrame& frame) {
    GameObject* hit = frame.present ? HitAt(world, frame.position) : nullptr;
    MoveTo(world, hit, frame);
    // A pointer that stops being present counts as let go, so a press ends with an up but no
    // click, as there is no hit.
    const bool held = frame.present && frame.leftHeld;
    if (held && !m_WasHeld)
        Press(world, hit, frame);
    else if (!held && m_WasHeld)
        Release(world, hit, frame);
    if (hit && frame.scroll != Vec2(0))
        Scroll(world, *hit, frame);
    m_WasHeld = held;
    m_LastPosition = frame.position;
}

void UiPointer::MoveTo(World& world, GameObject* hit, const PointerFrame& frame) {
    GameObject* previous = m_Hovered.Get();
    // Staying on one object, or over nothing, sends no events.
    if (previous == hit)
        return;
    EventSystem& events = EventSystem::Of(world);
    const UiEventData data = EventAt(frame, frame.position - m_LastPosition);
    if (previous)
        events.ExecuteUpwards(*previous, EventTriggerType::PointerExit, data);
    m_Hovered = hit;
    if (GameObject* entered = m_Hovered.Get())
        events.ExecuteUpwards(*entered, EventTriggerType::PointerEnter, data);
}

void UiPointer::Press(World& world, GameObject* hit, const PointerFrame& frame) {
    EventSystem& events = EventSystem::Of(world);
    // Remembers the object that handled the down, which may be an ancestor of the hit; it is null
    // when none did.
    m_Pressed = hit ? events.ExecuteUpwards(*hit, EventTriggerType::PointerDown, EventAt(frame)) : nullptr;
    EndEditingUnless(world, m_Pressed.Get());
    // The selection is left alone while the event system is in the middle of changing it.
    if (!m_Pressed.Get() && !events.AlreadySelecting())
        events.SetSelectedGameObject(nullptr);
}

void UiPointer::Release(World& world, GameObject* hit, const PointerFrame& frame) {
    GameObject* pressed = m_Pressed.Get();
    // Cleared before any handler runs, so one down leads to one up at most.
    m_Pressed = nullptr;
    if (!pressed)
        return;
    EventSystem& events = EventSystem::Of(world);
    events.Execute(*pressed, EventTriggerType::PointerUp, EventAt(frame));
    // The up may have destroyed or hidden it; a click needs it still there, under the pointer.
    if (hit && m_Hovered.Get() == hit && IsInside(*hit, *pressed))
        events.Execute(*pressed, EventTriggerType::PointerClick, EventAt(frame));
}

void UiPointer::Scroll(World& world, GameObject& hit, const PointerFrame& frame) {
    // Taken before the event is sent, as a handler may destroy the hit.
    Handle<GameObject> target(hit);
    EventSystem::Of(world).ExecuteUpwards(hit, EventTriggerType::Scroll, EventAt(frame));
    GameObject* still = target.Get();
    if (!still)
        return;
    // The walk starts at the hit itself, so an inner view scrolls before an outer one, and a
    // disabled view is passed over.
    for (Transform* t = &still->GetTransform(); t; t = t->Parent()) {
        if (auto* view = t->GetGameObject().GetComponent<ScrollRect>(); view && view->IsActiveAndEnabled()) {
            view->Scroll(frame.scroll);
            return;
        }
    }
}

}  // namespace engine
