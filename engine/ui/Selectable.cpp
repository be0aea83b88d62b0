/*
 * Keeps enabled widgets registered with the world's EventSystem, which also holds the current
 * selection, and turns UI events into focus changes and widget hooks. A move event goes through
 * OnMoved to FindSelectableInDirection, which applies this widget's navigation mode and either
 * returns an explicit target or hands a rotated direction to FindSelectable. That search scores
 * the registered widgets from this widget's edge, and the winner is selected through the
 * EventSystem.
 */
#include "engine/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Navigation::StaticType() {
    static const TypeInfo type = TypeInfo::Make<::engine::Navigation>("Navigation", [](auto& t) {
        t.Field("Mode", &Navigation::Mode);
        t.Field("SelectOnUp", &Navigation::SelectOnUp);
        t.Field("SelectOnDown", &Navigation::SelectOnDown);
        t.Field("SelectOnLeft", &Navigation::SelectOnLeft);
        t.Field("SelectOnRight", &Navigation::SelectOnRight);
    });
    return type;
}

const TypeInfo& Selectable::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Selectable, Component>("Selectable", [](auto& t) {
        t.Field("Interactable", &Selectable::Interactable);
        t.Field("Navigation", &Selectable::Navigation);
    });
    return type;
}

void Selectable::OnEnabled() {
    EventSystem::Of(GetWorld()).Register(*this);
}

void Selectable::OnDisabled() {
    // The world may have no EventSystem at this point, and then there is nothing to unregister
    // from.
    if (EventSystem* system = GetWorld().GetSystem<EventSystem>())
        system->Unregister(*this);
}

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Select() {
    EventSystem::Of(GetWorld()).SetSelectedGameObject(&GetGameObject());
}

bool Selectable::IsSelected() const {
    const EventSystem* system = GetWorld().GetSystem<EventSystem>();
    return system && system->CurrentSelectedGameObject() == &GetGameObject();
}

std::vector<Selectable*> Selectable::AllSelectables(World& world) {
    return EventSystem::Of(world).AllSelectables();
}

Vec3 Selectable::WorldCenter() const {
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->WorldCenter() : GetTransform().Position();
}

Vec3 Selectable::EdgePoint(const Vec3& localDirection) const {
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect)
        return GetTransform().Position();
    const Rect bounds = rect->GetRect();
    Vec2 direction(localDirection);
    // Scaling the larger component to 1 puts the point on the rectangle's border instead of inside
    // it: for a 100 by 40 rectangle, direction (1, 0.5) gives an offset of (50, 10) from the
    // centre. A zero direction is left alone and yields the centre.
    const float largest = std::max(std::abs(direction.x), std::abs(direction.y));
    if (largest > 0)
        direction /= largest;
    const Vec2 local = bounds.Center() + bounds.Size() * direction * 0.5f;
    return GetTransform().TransformPoint(Vec3(local, 0));
}

Selectable* Selectable::FindSelectable(const Vec3& direction) const {
    const Vec3 worldDirection = math::Normalize(direction);
    // The edge point is worked out in local space, so this widget's rotation is undone first; the
    // scoring below stays in world space.
    const Vec3 localDirection = glm::inverse(GetTransform().Rotation()) * worldDirection;
    const Vec3 from = EdgePoint(localDirection);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* other : AllSelectables(GetWorld())) {
        if (other == this || !other->IsInteractable() || other->Navigation.Mode == NavigationMode::None)
            continue;
        const Vec3 offset = other->WorldCenter() - from;
        const float along = glm::dot(worldDirection, offset);
        // Drops widgets behind or exactly beside the edge point, which also keeps a zero offset
        // out of the division below.
        if (along <= 0)
            continue;
        // Straight ahead at 10 units scores 10/100 = 0.1, offset (10, 10) scores 10/200 = 0.05 and
        // straight ahead at 30 scores 30/900 = 0.033, so a close diagonal beats a distant aligned
        // widget. On a tie the first one found stays.
        const float score = along / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableInDirection(MoveDirection direction) const {
    const NavigationMode mode = Navigation.Mode;
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (mode == NavigationMode::None || direction == MoveDirection::None)
        return nullptr;
    if (mode == NavigationMode::Explicit) {
        switch (direction) {
            case MoveDirection::Left:
                return Navigation.SelectOnLeft.Get();
            case MoveDirection::Right:
                return Navigation.SelectOnRight.Get();
            case MoveDirection::Up:
                return Navigation.SelectOnUp.Get();
            default:
                return Navigation.SelectOnDown.Get();
        }
    }
    if ((mode == NavigationMode::Horizontal && !horizontal) ||
        (mode == NavigationMode::Vertical && horizontal)) {
        return nullptr;
    }
    // Indexed by the MoveDirection value, so the entries must keep that enum's order. The widget's
    // rotation is applied so that left means its own left, even when it is turned.
    static const Vec3 kDirections[] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    return FindSelectable(GetTransform().Rotation() * kDirections[static_cast<int>(direction)]);
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindSelectableInDirection(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
    return FindSelectableInDirection(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
    return FindSelectableInDirection(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
    return FindSelectableInDirection(MoveDirection::Down);
}

void Selectable::OnMoved(MoveDirection direction) {
    Selectable* next = FindSelectableInDirection(direction);
    // An explicit target comes back unfiltered, so it is checked here for being active; it need
    // not be interactable to take the selection.
    if (next && next->IsActiveAndEnabled())
        next->Select();
}

void Selectable::HandleUiEvent(EventTriggerType type, const UiEventData& data) {
    switch (type) {
        case EventTriggerType::Select:
            OnSelect.Invoke();
            break;
        case EventTriggerType::Deselect:
            OnDeselect.Invoke();
            break;
        case EventTriggerType::PointerDown:
            if (IsInteractable())
                Select();
            break;
        // Clicks and submits are passed on without an interactable test, so overrides have to make
        // their own.
        case EventTriggerType::PointerClick:
            OnPointerClicked();
            break;
        case EventTriggerType::Submit:
            OnSubmitted();
            break;
        case EventTriggerType::Move:
            OnMoved(data.Direction);
            break;
        default:
            break;
    }
}

}  // namespace engine
