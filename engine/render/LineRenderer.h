#pragma once
// A polyline through a list of points, with widths and colours blended from start to end.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    DUNMARCH_COMPONENT(LineRenderer)

public:
    // In world space, or in the object's local space when UseWorldSpace is false.
    std::vector<Vec3> Positions;
    bool UseWorldSpace = true;
    // Joins the last point back to the first.
    bool Loop = false;
    float StartWidth = 1;
    float EndWidth = 1;
    ::engine::Color StartColor = colors::kWhite;
    ::engine::Color EndColor = colors::kWhite;

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // An index outside the list is refused with an error log (and reads the origin).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { Positions = std::move(positions); }
    Bounds LocalBounds() const override;
};

}  // namespace engine
