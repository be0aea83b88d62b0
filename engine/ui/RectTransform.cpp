/*
 * Works out rectangles from anchors, pivot and size, and keeps them in step with the Transform.
 * Nothing is cached: GetRect asks the parent, which asks its own, up to a screen-space root canvas
 * or an object without a parent rectangle. SyncTransform carries the fields into the Transform and
 * PullFromTransform goes the other way. Code that writes the fields directly has to call
 * SyncHierarchy afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/base/JsonMath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

const TypeInfo& RectTransform::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<RectTransform, Component>("RectTransform", [](auto& t) {
            t.Field("AnchorMin", &RectTransform::AnchorMin);
            t.Field("AnchorMax", &RectTransform::AnchorMax);
            t.Field("Pivot", &RectTransform::Pivot);
            t.Field("AnchoredPosition", &RectTransform::AnchoredPosition);
            t.Field("SizeDelta", &RectTransform::SizeDelta);
        });
    return type;
}

void RectTransform::OnCreate() {
    SyncTransform();
}

const Canvas* RectTransform::ScreenCanvas() const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas && canvas->IsScreenSpaceRoot() ? canvas : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// With anchors (0, 0) to (1, 1), a parent of 800x600 and SizeDelta (-20, -20) the size is 780x580,
// and a centred pivot puts the lower-left corner at (-390, -290). Without a parent rectangle the
// size is SizeDelta alone.
Rect RectTransform::GetRect() const {
    Vec2 size;
    if (const Canvas* canvas = ScreenCanvas()) {
        size = canvas->Size();
    } else {
        const Rect parent = ParentRect();
        size = (AnchorMax - AnchorMin) * parent.Size() + SizeDelta;
    }
    return Rect{-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

// The point AnchoredPosition is measured from. Anchors 0 to 1 with pivot 0.5 give the fraction
// 0.5; in a parent running from -400 to 400 that is 0.
Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 anchor = AnchorMin + (AnchorMax - AnchorMin) * Pivot;
    return parent.Min() + anchor * parent.Size();
}

Vec2 RectTransform::PivotInParent() const {
    return AnchorReference() + AnchoredPosition;
}

// Keeps the Transform's z, which the fields do not hold.
void RectTransform::SyncTransform() {
    if (!ParentRectTransform() || ScreenCanvas())
        return;
    Transform& transform = GetTransform();
    const Vec2 position = PivotInParent();
    transform.SetLocalPosition(Vec3(position, transform.LocalPosition().z));
}

// Parents go before children. A child without a RectTransform ends the descent, so rectangles
// below it are not reached.
void RectTransform::SyncHierarchy() {
    SyncTransform();
    for (Transform* child : GetTransform().Children()) {
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>())
            rect->SyncHierarchy();
    }
}

// Solves PivotInParent for AnchoredPosition and skips the same objects as SyncTransform.
void RectTransform::PullFromTransform() {
    if (!ParentRectTransform() || ScreenCanvas())
        return;
    AnchoredPosition = Vec2(GetTransform().LocalPosition()) - AnchorReference();
}

// The rectangle's size and its place around the pivot do not change, so the children's local
// positions still hold and need no sync.
void RectTransform::SetAnchoredPosition(const Vec2& position) {
    AnchoredPosition = position;
    SyncTransform();
}

void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
    SizeDelta = sizeDelta;
    SyncHierarchy();
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    AnchorMin = min;
    AnchorMax = max;
    SyncHierarchy();
}

// Moving the pivot shifts the rectangle in local space, so the children's anchor points move and
// must be written again.
void RectTransform::SetPivot(const Vec2& pivot) {
    Pivot = pivot;
    SyncHierarchy();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // GetRect's size formula solved for SizeDelta: width 500 in a parent of 800 with anchors 0.25
    // to 0.75 gives 500 - 400 = 100.
    SizeDelta[i] = size - ParentRect().Size()[i] * (AnchorMax[i] - AnchorMin[i]);
    SyncHierarchy();
}

void RectTransform::SetWorldPosition(const Vec3& world) {
    Transform& transform = GetTransform();
    const Transform* parent = transform.Parent();
    transform.SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
    // Without this the next SyncTransform would put the object back at its old AnchoredPosition.
    PullFromTransform();
}

// When the Transform refuses the new parent, the fields stay untouched. Otherwise either the
// fields follow the kept world position or the Transform follows the kept fields.
void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!GetTransform().SetParent(parent, worldPositionStays))
        return;
    if (worldPositionStays) {
        PullFromTransform();
    } else {
        SyncHierarchy();
    }
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint(Vec3(rect.X, rect.Y, 0)),
            transform.TransformPoint(Vec3(rect.X, rect.Y + rect.Height, 0)),
            transform.TransformPoint(Vec3(rect.X + rect.Width, rect.Y + rect.Height, 0)),
            transform.TransformPoint(Vec3(rect.X + rect.Width, rect.Y, 0))};
}

// For a rotated rectangle this is the enclosing box, which is larger than the rectangle itself.
Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    Vec2 min(corners[0]), max(corners[0]);
    for (const Vec3& corner : corners) {
        min = glm::min(min, Vec2(corner));
        max = glm::max(max, Vec2(corner));
    }
    return Rect::FromMinMax(min, max);
}

Vec3 RectTransform::WorldCenter() const {
    return GetTransform().TransformPoint(Vec3(GetRect().Center(), 0));
}

}  // namespace engine
