#pragma once
// Draw settings of a level's terrain that per-device options tune (the terrain geometry itself is a
// mesh of the level).

#include "engine/core/Component.h"

namespace engine {

class Terrain : public Component {
    DUNMARCH_COMPONENT(Terrain)

public:
    // 0..1 share of detail objects (grass, stones) drawn.
    float DetailObjectDensity = 1;
    // Metres up to which detail objects are drawn.
    float DetailObjectDistance = 80;
    // Metres up to which trees are drawn.
    float TreeDistance = 5000;
    // Metres from which trees are drawn as billboards.
    float TreeBillboardDistance = 50;
};

}  // namespace engine
