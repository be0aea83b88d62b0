#pragma once
// The mouse as the user interface's pointer: each frame it finds the topmost graphic under the
// pointer over every screen-space canvas that has an enabled GraphicRaycaster (the canvas with the
// highest sorting order first), and delivers enter and exit as the pointer moves between objects,
// down when the left button goes down (which selects a selectable), up to the object that took the
// down, and a click when the button comes up over that object (or one inside it). A press over nothing
// (or over something that takes no events) clears the selection; a press anywhere but a focused input
// field ends its editing. The wheel scrolls the nearest scroll view over the hit, after a Scroll event.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {

class World;

struct PointerFrame {
    // False when the mouse is outside the window or captured for looking around.
    bool present = false;
    // Screen pixels from the bottom-left corner.
    Vec2 position{0};
    bool leftHeld = false;
    // Wheel lines since the last frame.
    Vec2 scroll{0};
};

class UiPointer {
public:
    void Update(World& world, const PointerFrame& frame);
    // Whether the pointer was over a raycast target at the last update.
    bool OverUserInterface() const { return m_Hovered.Get() != nullptr; }

    // The object of the topmost raycast target under a screen point; nullptr over none.
    static GameObject* HitAt(World& world, const Vec2& screenPoint);

private:
    void MoveTo(World& world, GameObject* hit, const PointerFrame& frame);
    void Press(World& world, GameObject* hit, const PointerFrame& frame);
    void Release(World& world, GameObject* hit, const PointerFrame& frame);
    void Scroll(World& world, GameObject& hit, const PointerFrame& frame);

    Handle<GameObject> m_Hovered;
    // The object that took the last down, which gets the up and may get the click.
    Handle<GameObject> m_Pressed;
    bool m_WasHeld = false;
    Vec2 m_LastPosition{0};
};

}  // namespace engine
