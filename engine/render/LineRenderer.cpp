/*
 * Keeps the points of a line and reports the box around them. The point setters and getter check
 * the index against the current count, so the list is resized before points are set one by one.
 * LocalBounds answers in the object's space whichever space the points are stored in.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace engine {

const TypeInfo& LineRenderer::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<LineRenderer, Renderer>("LineRenderer", [](auto& t) {
        t.Field("Positions", &LineRenderer::Positions);
        t.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
        t.Field("Loop", &LineRenderer::Loop);
        t.Field("StartWidth", &LineRenderer::StartWidth);
        t.Field("EndWidth", &LineRenderer::EndWidth);
        t.Field("StartColor", &LineRenderer::StartColor);
        t.Field("EndColor", &LineRenderer::EndColor);
    });
    return type;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list. Growing keeps the existing points, and shrinking drops
    // them from the end.
    Positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer '" + Name() + "': position " + std::to_string(index) + " outside " +
                   std::to_string(PositionCount()) + " points");
        return;
    }
    Positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount())
        return Vec3(0);
    return Positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::LocalBounds() const {
    if (Positions.empty())
        return {};
    const Transform& transform = GetTransform();
    // World points are taken back through the transform, so both modes give local bounds.
    auto local = [&](const Vec3& point) {
        return UseWorldSpace ? transform.InverseTransformPoint(point) : point;
    };
    // Starts at the first point and not at the origin: x values 5 and 7 give a box from 5 to 7,
    // not 0 to 7.
    Bounds bounds{local(Positions.front()), Vec3(0)};
    for (const Vec3& point : Positions)
        bounds.Encapsulate(local(point));
    return bounds;
}

}  // namespace engine
