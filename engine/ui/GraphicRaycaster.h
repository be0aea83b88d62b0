#pragma once
// Finds the graphics of a screen-space canvas under a screen point, for pointer input. A graphic
// counts when it is a raycast target, enabled on an active object, its rectangle holds the point,
// and no canvas group over it lets raycasts through. World-space canvases are hit through their
// camera by the window front end.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Graphic;

class GraphicRaycaster : public Component {
    DUNMARCH_COMPONENT(GraphicRaycaster)

public:
    // Topmost first (later in the hierarchy draws over earlier). Empty while disabled.
    std::vector<Graphic*> Raycast(const Vec2& screenPoint) const;
};

}  // namespace engine
