/*
 * Finds the line renderer on its own object at creation, then copies the anchors' world positions
 * into the line's points in each frame. Both the line and the anchors are held by handle and
 * looked up again every time, so a missing one is passed over.
 */
#include "core/LineStickToPoints.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& LineStickToPoints::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<LineStickToPoints, engine::Component>(
        "LineStickToPoints",
        [](auto& t) { t.Field("StickToPositions", &LineStickToPoints::StickToPositions); });
    return type;
}

void LineStickToPoints::OnCreate() {
    LineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
}

void LineStickToPoints::OnFrame() {
    engine::LineRenderer* line = LineRenderer.Get();
    if (!line)
        return;
    const int count = static_cast<int>(StickToPositions.size());
    if (line->PositionCount() < count && !m_WarnedShortLine) {
        // Once, not every frame: the line keeps its own point count.
        m_WarnedShortLine = true;
        engine::Log::Warning("LineStickToPoints on " + Name() + ": the line has " +
                             std::to_string(line->PositionCount()) + " points for " + std::to_string(count) +
                             " objects; the rest are left out");
    }
    // The shorter of the two lists rules: 5 objects on a 3-point line move points 0 to 2, while 2
    // objects on a 4-point line leave points 2 and 3 untouched.
    const int points = std::min(count, line->PositionCount());
    for (int k = 0; k < points; ++k) {
        // An empty handle skips its point, which keeps its last position.
        if (const engine::GameObject* anchor = StickToPositions[static_cast<std::size_t>(k)].Get())
            line->SetPosition(k, anchor->GetTransform().Position());
    }
}

}  // namespace QuarnSoftware::Dunmarch::Utility
