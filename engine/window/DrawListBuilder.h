#pragma once
// Gathers a DrawList from the world: enabled cameras by depth, enabled mesh renderers on active
// objects (their mesh filter's mesh, or the unit cube without one; the first material's main colour,
// white without a material), and the graphics of screen-space canvases by canvas sorting order.

#include "engine/window/DrawList.h"

namespace engine {

class Camera;
class World;

class DrawListBuilder {
public:
    static DrawList Build(World& world);

    // The camera's view: world to camera space, x right, y up, z forward (the camera looks along +z).
    static Mat4 ViewMatrix(const Camera& camera);
    // Camera space to clip space for OpenGL (depth -1 at the near plane, 1 at the far plane).
    static Mat4 ProjectionMatrix(const Camera& camera);

private:
    static void AddCameras(World& world, DrawList& list);
    static void AddMeshes(World& world, DrawList& list);
    static void AddUserInterface(World& world, DrawList& list);
};

}  // namespace engine
