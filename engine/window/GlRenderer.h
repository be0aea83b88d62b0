#pragma once
// Draws a DrawList with OpenGL 3.3 core: each camera clears its viewport and draws the shapes its
// culling mask lets through (flat shading under a sun and a sky-to-ground ambient; sprites unlit), then the
// user interface goes on top as blended triangles coloured through the font atlas. Needs a current context
// for its whole life.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/window/DrawList.h"

namespace engine {

class GlRenderer {
public:
    // False (with an error log) when the shaders do not build; the renderer then draws nothing.
    bool Initialise();
    ~GlRenderer();

    void Draw(const DrawList& list, int width, int height);
    // The pixels drawn so far (RGBA, rows from the bottom up).
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned buffer = 0;
        int vertexCount = 0;
    };

    GpuMesh& MeshFor(const MeshDraw& draw);
    void UploadAtlas();
    GpuMesh Upload(const Mesh& mesh);
    void DrawCamera(const CameraView& camera, const DrawList& list);
    void DrawUserInterface(const DrawList& list, int width, int height);
    static unsigned BuildProgram(const char* vertexSource, const char* fragmentSource,
                                 const std::string& name);

    bool m_Ready = false;
    unsigned m_MeshProgram = 0;
    unsigned m_UiProgram = 0;
    unsigned m_UiArray = 0;
    unsigned m_UiBuffer = 0;
    unsigned m_UiIndexBuffer = 0;
    GpuMesh m_Cube;
    GpuMesh m_Quad;
    GpuMesh m_Sphere;
    unsigned m_Atlas = 0;
    // Meshes are shared assets that live as long as the world's asset database.
    std::map<const Mesh*, GpuMesh> m_Meshes;
};

}  // namespace engine
