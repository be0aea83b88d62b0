#pragma once
// Keeps the user interface up to date once a frame, in the render phase before anything draws:
// screen-space canvases follow the screen's size, layout groups arrange their children (outer groups
// first, in creation order) and dirty graphics rebuild their meshes. Add it before the system that
// draws. It adds the world's Screen and EventSystem when they are missing, so that nothing has to add
// them later from inside a frame phase.

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    void Render() override;

private:
    World& m_World;
};

}  // namespace engine
