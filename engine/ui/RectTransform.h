#pragma once
// The rectangle of a user-interface object inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle; the object's own rectangle spans the anchors
// plus SizeDelta, and its pivot sits AnchoredPosition away from the anchors' pivot-weighted point.
// Local coordinates put the pivot at the origin, so Rect() runs from -Pivot * size to
// (1 - Pivot) * size. Units are canvas units; a screen-space canvas maps them onto screen pixels.
//
// These fields are the truth: the setters below also write the object's Transform (its local x and
// y), which draws and hit-tests through the world. After moving the Transform directly (a pool
// placing an object), call PullFromTransform() to carry the move into AnchoredPosition.
//
// A rectangle without a parent rectangle keeps its Transform as placed (world-space canvases), unless
// it is a screen-space root canvas, which its Canvas places over the screen.

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
    DUNMARCH_COMPONENT(RectTransform)

public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};

    // Own rectangle in local space.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    float Width() const { return GetRect().Width; }
    float Height() const { return GetRect().Height; }

    // The RectTransform of the parent object, or nullptr.
    RectTransform* ParentRectTransform() const;
    // The parent's rectangle in the parent's local space (empty at the origin without one).
    Rect ParentRect() const;
    // Where the pivot sits in the parent's local space.
    Vec2 PivotInParent() const;

    void SetAnchoredPosition(const Vec2& position);
    void SetSizeDelta(const Vec2& sizeDelta);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& pivot);
    // Gives the rectangle this width or height whatever its anchors (the anchors stay).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Moves the pivot to a world point (z goes to the Transform).
    void SetWorldPosition(const Vec3& world);
    // Reparents the object; without worldPositionStays the rectangle keeps its anchored layout in
    // the new parent.
    void SetParent(Transform* parent, bool worldPositionStays);

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Axis-aligned x/y bounds of the world corners (screen pixels under a screen-space canvas).
    Rect WorldRect() const;
    Vec3 WorldCenter() const;

    // Writes the Transform's local x and y from the fields (and those of every RectTransform below).
    void SyncTransform();
    void SyncHierarchy();
    void PullFromTransform();

protected:
    void OnCreate() override;

private:
    // The root screen-space canvas on this object, whose size the canvas decides.
    const Canvas* ScreenCanvas() const;
    Vec2 AnchorReference() const;
};

}  // namespace engine
