#pragma once
// A ribbon behind a moving object: a point is added each late frame once the object has moved
// MinVertexDistance from the last point, and points older than Time seconds (game time) drop off.

#include <vector>

#include "engine/render/ColorGradient.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vec3 Position{0};
    // Game time the point was added.
    float Time = 0;
};

class TrailRenderer : public Renderer {
    DUNMARCH_COMPONENT(TrailRenderer)

public:
    // Seconds a point lives.
    float Time = 5;
    bool Emitting = true;
    float MinVertexDistance = 0.1f;
    float WidthMultiplier = 1;
    // (position along the trail 0..1 from the head, width) keys; none means constant width.
    std::vector<Vec2> WidthCurve;
    ::engine::ColorGradient ColorGradient;

    // Removes every point.
    void Clear() { m_Points.clear(); }
    const std::vector<TrailPoint>& Points() const { return m_Points; }
    // Width at a position along the trail (0 = head, 1 = tail).
    float WidthAt(float along) const { return EvaluateKeys(WidthCurve, along) * WidthMultiplier; }
    Bounds LocalBounds() const override;

protected:
    void OnLateFrame() override;

private:
    std::vector<TrailPoint> m_Points;
};

}  // namespace engine
