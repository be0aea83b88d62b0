#pragma once
// Events the event system delivers to user-interface objects (pointer, selection, navigation), and
// the interface of the components that take them.

#include "engine/core/MathUtil.h"
#include "engine/render/EnumNames.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};
DUNMARCH_ENUM_NAMES(EventTriggerType, {{EventTriggerType::PointerEnter, "PointerEnter"},
                                       {EventTriggerType::PointerExit, "PointerExit"},
                                       {EventTriggerType::PointerDown, "PointerDown"},
                                       {EventTriggerType::PointerUp, "PointerUp"},
                                       {EventTriggerType::PointerClick, "PointerClick"},
                                       {EventTriggerType::Drag, "Drag"},
                                       {EventTriggerType::Drop, "Drop"},
                                       {EventTriggerType::Scroll, "Scroll"},
                                       {EventTriggerType::UpdateSelected, "UpdateSelected"},
                                       {EventTriggerType::Select, "Select"},
                                       {EventTriggerType::Deselect, "Deselect"},
                                       {EventTriggerType::Move, "Move"},
                                       {EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                                       {EventTriggerType::BeginDrag, "BeginDrag"},
                                       {EventTriggerType::EndDrag, "EndDrag"},
                                       {EventTriggerType::Submit, "Submit"},
                                       {EventTriggerType::Cancel, "Cancel"}})

enum class MoveDirection { Left, Up, Right, Down, None };

struct UiEventData {
    // Screen pixels from the bottom-left corner.
    Vec2 Position{0};
    Vec2 Delta{0};
    // Wheel or two-finger scroll, in lines.
    Vec2 ScrollDelta{0};
    // -1 for the left mouse button, 0 and up for fingers.
    int PointerId = -1;
    int ClickCount = 1;
    MoveDirection Direction = MoveDirection::None;
};

// A component that takes user-interface events. The event system calls it only while it is enabled
// on an active object.
class UiEventHandler {
public:
    virtual ~UiEventHandler() = default;
    virtual void HandleUiEvent(EventTriggerType type, const UiEventData& data) = 0;
};

}  // namespace engine
