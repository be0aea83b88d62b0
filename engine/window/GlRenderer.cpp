/*
 * Compiles two shader programs, keeps geometry and the font atlas on the graphics card, and
 * replays a draw list with them. Initialise has to succeed once before Draw shows more than black.
 * Draw then runs DrawCamera for each camera in list order and DrawUserInterface last, so later
 * cameras cover earlier ones where viewports overlap. The two passes share OpenGL's global state,
 * and each sets the depth, blend and program state it needs instead of relying on what the other
 * left.
 */
#include "engine/window/GlRenderer.h"

// This has to come before the include, which otherwise leaves out the prototypes of the newer
// OpenGL functions called below.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/MeshGeometry.h"

namespace engine {
namespace {

// Taking mat3 of the model matrix drops the translation, which must not move a direction. Scale
// can still change the normal's length, so the fragment shader normalises it. The world position
// is handed on for the test of which side faces the camera.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
void main() {
    worldNormal = mat3(model) * normal;
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    gl_Position = viewProjection * world;
})";

// A sun from above and a sky-to-ground ambient. Designer meshes do not wind their triangles reliably,
// so the normal is turned towards the viewer before lighting.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPosition;
uniform vec4 color;
uniform vec3 cameraPosition;
uniform bool lit;
out vec4 fragment;
void main() {
    if (!lit) {
        fragment = color;
        return;
    }
    vec3 n = normalize(worldNormal);
    if (dot(n, cameraPosition - worldPosition) < 0.0)
        n = -n;
    vec3 sun = normalize(vec3(0.35, 0.85, -0.4));
    float ambient = mix(0.28, 0.5, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, sun), 0.0) * 0.62;
    fragment = vec4(color.rgb * (ambient + diffuse), color.a);
})";

// Positions are pixels counted from the bottom left and are mapped to the -1..1 range of clip
// space. On an 800 x 600 screen (0, 0) becomes (-1, -1), (400, 300) becomes (0, 0) and (800, 600)
// becomes (1, 1).
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform vec2 screenSize;
out vec4 vertexColor;
out vec2 atlasPoint;
void main() {
    vertexColor = color;
    atlasPoint = uv;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
})";

// The atlas is coverage only: glyph pixels and the lit cell are 1, everything else 0.
constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vertexColor;
in vec2 atlasPoint;
uniform sampler2D atlas;
out vec4 fragment;
void main() { fragment = vec4(vertexColor.rgb, vertexColor.a * texture(atlas, atlasPoint).r); })";

bool CheckShader(unsigned shader, const std::string& name) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return true;
    // OpenGL cuts a longer message to fit the buffer and ends it with a null character.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader " + name + " does not compile: " + log);
    return false;
}

// Returns 0 on failure, a value OpenGL never gives to a real shader, so callers can test the
// result as a condition.
unsigned Compile(GLenum kind, const char* source, const std::string& name) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (CheckShader(shader, name))
        return shader;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned GlRenderer::BuildProgram(const char* vertexSource, const char* fragmentSource,
                                  const std::string& name) {
    const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // The second shader is compiled even when the first one failed, so one run logs the errors of
    // both.
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    unsigned program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("Shader " + name + " does not link");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a linked program is only marked here and lives until the program is
    // deleted. A 0 from a failed compile is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Everything is created in the current context. m_Ready is set last, so a failure leaves it false
// and Draw stops after its clear; a program that did build is still released by the destructor.
bool GlRenderer::Initialise() {
    m_MeshProgram = BuildProgram(kMeshVertex, kMeshFragment, "mesh");
    m_UiProgram = BuildProgram(kUiVertex, kUiFragment, "ui");
    if (!m_MeshProgram || !m_UiProgram)
        return false;
    m_Cube = Upload(UnitCube());
    m_Quad = Upload(UnitQuad());
    m_Sphere = Upload(UnitSphere());
    UploadAtlas();
    glGenVertexArrays(1, &m_UiArray);
    glGenBuffers(1, &m_UiBuffer);
    glGenBuffers(1, &m_UiIndexBuffer);
    glBindVertexArray(m_UiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiBuffer);
    // The vertex array records this index buffer binding, so DrawUserInterface gets it back by
    // binding the array alone. Both buffers stay without storage until then.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_UiIndexBuffer);
    // The attribute numbers and float counts have to match the layout locations in kUiVertex:
    // position 0 with two, color 1 with four, uv 2 with two.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    m_Ready = true;
    return true;
}

// Names that were never created are 0, which the delete calls ignore, so this also works after a
// failed Initialise.
GlRenderer::~GlRenderer() {
    auto release = [](GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.buffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    };
    for (auto& [mesh, gpu] : m_Meshes)
        release(gpu);
    release(m_Cube);
    release(m_Quad);
    release(m_Sphere);
    glDeleteTextures(1, &m_Atlas);
    glDeleteBuffers(1, &m_UiBuffer);
    glDeleteBuffers(1, &m_UiIndexBuffer);
    glDeleteVertexArrays(1, &m_UiArray);
    glDeleteProgram(m_MeshProgram);
    glDeleteProgram(m_UiProgram);
}

GlRenderer::GpuMesh GlRenderer::Upload(const Mesh& mesh) {
    const std::vector<float> data = FlatShadedTriangles(mesh);
    GpuMesh gpu;
    // Each corner takes six floats, so the unit cube's 216 floats give 36 vertices. A mesh without
    // valid triangles gets a count of 0 and draws nothing.
    gpu.vertexCount = static_cast<int>(data.size() / 6);
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.buffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    // The normal starts 12 bytes into each 24-byte corner, right after the three position floats.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    return gpu;
}

void GlRenderer::UploadAtlas() {
    const FontAtlas& atlas = FontAtlas::Shared();
    glGenTextures(1, &m_Atlas);
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    // The atlas rows are packed without padding. The default alignment of 4 would skew the picture
    // whenever the width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    // Nearest texels keep the pixel font sharp at every size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A mesh is uploaded the first time it is drawn and found by its address afterwards, so later
// edits to its vertices do not reach the card. A draw that names no built-in shape and has no mesh
// falls back to the cube. The returned reference stays valid while others are added, since a
// std::map does not move its elements.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const MeshDraw& draw) {
    if (draw.shape == DrawShape::Quad)
        return m_Quad;
    if (draw.shape == DrawShape::Sphere)
        return m_Sphere;
    if (draw.shape == DrawShape::Cube || !draw.mesh)
        return m_Cube;
    auto found = m_Meshes.find(draw.mesh);
    if (found == m_Meshes.end())
        found = m_Meshes.emplace(draw.mesh, Upload(*draw.mesh)).first;
    return found->second;
}

void GlRenderer::Draw(const DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so it is switched off to blacken the whole window, including
    // parts no camera covers.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_Ready)
        return;
    for (const CameraView& camera : list.cameras)
        DrawCamera(camera, list);
    DrawUserInterface(list, width, height);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    // Negative sizes count as 0 and give an empty result without calling OpenGL. A picture of 800
    // x 600 takes 1,920,000 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0) * 4));
    if (pixels.empty())
        return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlRenderer::DrawCamera(const CameraView& camera, const DrawList& list) {
    const auto x = static_cast<GLint>(camera.viewport.x), y = static_cast<GLint>(camera.viewport.y);
    const auto w = static_cast<GLsizei>(camera.viewport.z), h = static_cast<GLsizei>(camera.viewport.w);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear. The scissor box does, and it keeps this camera from
    // wiping the pictures of the others.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const Color& clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The user interface pass of the previous frame leaves blending on and the depth test off, so
    // both are set again here.
    glDisable(GL_BLEND);
    glUseProgram(m_MeshProgram);
    const Mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(glGetUniformLocation(m_MeshProgram, "viewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    // The view matrix takes world space to camera space, so the last column of its inverse is the
    // camera's position in the world.
    const Vec3 eye = Vec3(glm::inverse(camera.view)[3]);
    glUniform3fv(glGetUniformLocation(m_MeshProgram, "cameraPosition"), 1, &eye[0]);
    const GLint model = glGetUniformLocation(m_MeshProgram, "model");
    const GLint color = glGetUniformLocation(m_MeshProgram, "color");
    const GLint lit = glGetUniformLocation(m_MeshProgram, "lit");
    for (const MeshDraw& draw : list.meshes) {
        // The range test comes first because shifting by a negative or too large count is
        // undefined. With a mask of 5 (binary 101) only layers 0 and 2 are drawn.
        if (draw.layer < 0 || draw.layer > 31 || !((camera.cullingMask >> draw.layer) & 1u))
            continue;
        const GpuMesh& gpu = MeshFor(draw);
        glUniformMatrix4fv(model, 1, GL_FALSE, &draw.model[0][0]);
        glUniform4fv(color, 1, &draw.color[0]);
        glUniform1i(lit, draw.lit ? 1 : 0);
        glBindVertexArray(gpu.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, gpu.vertexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawUserInterface(const DrawList& list, int width, int height) {
    if (list.uiIndices.empty())
        return;
    glViewport(0, 0, width, height);
    // Without the depth test, later triangles in the index list cover earlier ones, so the list's
    // order decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_UiProgram);
    glUniform2f(glGetUniformLocation(m_UiProgram, "screenSize"), static_cast<float>(width),
                static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    glUniform1i(glGetUniformLocation(m_UiProgram, "atlas"), 0);
    glBindVertexArray(m_UiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.uiVertices.size() * sizeof(UiVertex)),
                 list.uiVertices.data(), GL_STREAM_DRAW);
    // This fills the index buffer recorded in m_UiArray, so the array has to be bound before this
    // call.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.uiIndices.size() * sizeof(std::uint32_t)),
                 list.uiIndices.data(), GL_STREAM_DRAW);
    // The index type has to match the 32-bit indices uploaded above, and the null pointer means an
    // offset of 0 into that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.uiIndices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
