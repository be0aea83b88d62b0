#pragma once
// What one frame draws, gathered from the world without touching the graphics device, so that the
// gathering can be checked without a window: the cameras (clear colour, viewport, matrices), the
// shapes each one sees, and the screen-space user interface as textured, coloured triangles in pixels.

#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh;
using Mat4 = glm::mat4;

struct CameraView {
    Mat4 view{1};
    Mat4 projection{1};
    // Pixels: x, y of the bottom-left corner, width, height.
    Vec4 viewport{0};
    Color clearColor{0, 0, 0, 1};
    std::uint32_t cullingMask = 0xffffffffu;
};

enum class DrawShape {
    Mesh,    // the draw's mesh
    Cube,    // the 1 x 1 x 1 cube around the origin (renderers without a mesh)
    Quad,    // the 1 x 1 square around the origin in the x-y plane, facing -z (sprites)
    Sphere,  // the sphere of diameter 1 around the origin (round colliders)
};

struct MeshDraw {
    Mat4 model{1};
    DrawShape shape = DrawShape::Cube;
    // Set for DrawShape::Mesh only.
    const Mesh* mesh = nullptr;
    Color color{1};
    int layer = 0;
    // Lit by the scene's light; sprites show their colour as it is.
    bool lit = true;
};

struct UiVertex {
    Vec2 position{0};  // screen pixels, origin bottom left
    Color color{1};
    Vec2 uv{0};  // into the font atlas (FontAtlas.h); plain shapes sample its lit cell
};

struct DrawList {
    // In drawing order (lowest depth first).
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    // Drawn over everything, in order.
    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
};

}  // namespace engine
