#pragma once
// Gathers a DrawList from the world: enabled cameras by depth; on active objects, enabled mesh
// renderers (their mesh filter's mesh, or the unit cube without one; the first material's main
// colour, white without a material) and sprite renderers as flat squares of their drawn size and
// colour; solid colliders of objects that have no renderer (levels and bodies built of colliders only)
// as boxes and spheres of their size in a colour of their layer; then the graphics of screen-space
// canvases by canvas sorting order, labels drawn in the bitmap font.

#include "engine/window/DrawList.h"

namespace engine {

class Camera;
class Graphic;
class Text;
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
    static void AddSprites(World& world, DrawList& list);
    static void AddColliders(World& world, DrawList& list);
    static void AddUserInterface(World& world, DrawList& list);
    static void AddGraphic(Graphic& graphic, float alpha, DrawList& list);
    static void AddText(Text& text, float alpha, DrawList& list);
};

}  // namespace engine
