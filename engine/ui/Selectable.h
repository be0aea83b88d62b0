#pragma once
// Base of the widgets that take focus and input (buttons, toggles, sliders, scrollbars, input
// fields). A selectable takes input while it is interactable: Interactable set, enabled on an active
// object, and no canvas group over it refusing interaction.
//
// Navigation finds the neighbour in a direction: Explicit uses the four handles; Automatic picks,
// among the other interactable selectables whose mode is not None, the one that scores best by
// dot(direction, offset) / |offset|^2 from the point on this widget's edge in that direction (near
// and well in line wins); Horizontal and Vertical search automatically along their axis only; None
// finds nothing.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/EnumNames.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Selectable;
class World;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
DUNMARCH_ENUM_NAMES(NavigationMode, {{NavigationMode::None, "None"},
                                     {NavigationMode::Horizontal, "Horizontal"},
                                     {NavigationMode::Vertical, "Vertical"},
                                     {NavigationMode::Automatic, "Automatic"},
                                     {NavigationMode::Explicit, "Explicit"}})

struct Navigation {
    static const TypeInfo& StaticType();
    NavigationMode Mode = NavigationMode::Automatic;
    // Used by the Explicit mode.
    Handle<Selectable> SelectOnUp;
    Handle<Selectable> SelectOnDown;
    Handle<Selectable> SelectOnLeft;
    Handle<Selectable> SelectOnRight;
};

class Selectable : public Component, public UiEventHandler {
    DUNMARCH_COMPONENT(Selectable)

public:
    bool Interactable = true;
    ::engine::Navigation Navigation;

    // Raised when the event system selects or deselects this widget's object.
    Event<> OnSelect;
    Event<> OnDeselect;

    bool IsInteractable() const;
    // Makes this object the event system's selection (refused while a selection change is running).
    void Select();
    bool IsSelected() const;

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The automatic search in a world direction; nullptr when nothing lies that way.
    Selectable* FindSelectable(const Vec3& direction) const;
    Selectable* FindSelectableInDirection(MoveDirection direction) const;

    static std::vector<Selectable*> AllSelectables(World& world);

    void HandleUiEvent(EventTriggerType type, const UiEventData& data) override;

protected:
    // A pointer pressed and released over the widget, and the submit action while it is selected.
    virtual void OnPointerClicked() {}
    virtual void OnSubmitted() {}
    // Arrow keys and Tab while selected; the default moves the selection.
    virtual void OnMoved(MoveDirection direction);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The point on this widget's rectangle edge in a local direction, in world space.
    Vec3 EdgePoint(const Vec3& localDirection) const;
    Vec3 WorldCenter() const;
};

}  // namespace engine
