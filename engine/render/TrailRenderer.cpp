/*
 * Ages and extends the trail on late frames and measures its bounds. Points are kept in world
 * space, oldest first, so the last one is nearest the object.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/World.h"

namespace engine {

const TypeInfo& TrailRenderer::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<TrailRenderer, Renderer>("TrailRenderer", [](auto& t) {
        t.Field("Time", &TrailRenderer::Time);
        t.Field("Emitting", &TrailRenderer::Emitting);
        t.Field("MinVertexDistance", &TrailRenderer::MinVertexDistance);
        t.Field("WidthMultiplier", &TrailRenderer::WidthMultiplier);
        t.Field("WidthCurve", &TrailRenderer::WidthCurve);
        t.Field("ColorGradient", &TrailRenderer::ColorGradient);
    });
    return type;
}

void TrailRenderer::OnLateFrame() {
    const float now = GetWorld().Time().Now();
    // Runs before the Emitting check so that a stopped trail still fades. With Time 5, a point
    // added at 10 goes once the clock passes 15.
    std::erase_if(m_Points, [&](const TrailPoint& point) { return now - point.Time > Time; });
    if (!Emitting)
        return;
    const Vec3 position = GetTransform().Position();
    if (m_Points.empty() || math::Distance(m_Points.back().Position, position) >= MinVertexDistance) {
        m_Points.push_back(TrailPoint{position, now});
    }
}

Bounds TrailRenderer::LocalBounds() const {
    if (m_Points.empty())
        return {};
    const Transform& transform = GetTransform();
    // Starts from a real point, not the local origin, which may lie outside the trail.
    Bounds bounds{transform.InverseTransformPoint(m_Points.front().Position), Vec3(0)};
    for (const TrailPoint& point : m_Points)
        bounds.Encapsulate(transform.InverseTransformPoint(point.Position));
    return bounds;
}

}  // namespace engine
