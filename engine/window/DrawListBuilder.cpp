/*
 * Turns the world's cameras, mesh renderers and sprites into plain draw data, with matrices
 * already computed. Build starts from an empty list and hands it to one Add method after another;
 * each only appends, so meshes come before sprites and sprites before colliders. Camera matrices
 * go through ViewMatrix and ProjectionMatrix, object matrices through TransformMatrix. Disabled
 * components are skipped in each pass.
 */
#include "engine/window/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

Vec2 HalfExtents(const Camera& camera) {
    const float halfHeight =
        camera.Orthographic ? camera.OrthographicSize
                            : std::tan(glm::radians(std::clamp(camera.FieldOfView, 0.01f, 179.0f)) * 0.5f);
    return Vec2(halfHeight * camera.Aspect(), halfHeight);
}

Mat4 TransformMatrix(const Transform& transform) {
    return glm::translate(Mat4(1), transform.Position()) * glm::mat4_cast(transform.Rotation()) *
           glm::scale(Mat4(1), transform.LossyScale());
}

}  // namespace

DrawList DrawListBuilder::Build(World& world) {
    DrawList list;
    AddCameras(world, list);
    AddMeshes(world, list);
    AddSprites(world, list);
    AddColliders(world, list);
    AddUserInterface(world, list);
    return list;
}

Mat4 DrawListBuilder::ViewMatrix(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    // The object's scale is left out, so a scaled camera does not stretch what it sees.
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 DrawListBuilder::ProjectionMatrix(const Camera& camera) {
    const Vec2 half = HalfExtents(camera);
    const float nearPlane = camera.NearClipPlane;
    // Moves the far plane past the near one when they are equal or swapped, since range is a
    // divisor below.
    const float farPlane = std::max(camera.FarClipPlane, nearPlane + math::kEpsilon);
    const float range = farPlane - nearPlane;
    Mat4 projection(0);  // glm is column-major: projection[column][row]
    projection[0][0] = 1 / half.x;
    projection[1][1] = 1 / half.y;
    if (camera.Orthographic) {
        // With near 1 and far 11 this is 0.2 z - 1.2: -1 at z = 1 and 1 at z = 11.
        projection[2][2] = 2 / range;
        projection[3][2] = -(farPlane + nearPlane) / range;
        projection[3][3] = 1;
    } else {
        // With near 1 and far 11, depth is (1.2 z - 2.2) / z, again -1 and 1 at the planes. The 1
        // in projection[2][3] makes w equal to +z, because the camera looks along +z.
        projection[2][2] = (farPlane + nearPlane) / range;
        projection[3][2] = -2 * farPlane * nearPlane / range;
        projection[2][3] = 1;
    }
    return projection;
}

void DrawListBuilder::AddCameras(World& world, DrawList& list) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfRegisteredType<Camera>())
        if (camera->Enabled())
            cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    const Screen& screen = Screen::Of(world);
    for (const Camera* camera : cameras) {
        CameraView view;
        view.view = ViewMatrix(*camera);
        view.projection = ProjectionMatrix(*camera);
        const Vec4& rect = camera->ViewportRect;
        view.viewport =
            Vec4(rect.x * static_cast<float>(screen.Width()), rect.y * static_cast<float>(screen.Height()),
                 camera->PixelWidth(), camera->PixelHeight());
        view.clearColor = camera->BackgroundColor;
        view.cullingMask = camera->CullingMask;
        list.cameras.push_back(view);
    }
}

void DrawListBuilder::AddMeshes(World& world, DrawList& list) {
    for (MeshRenderer* renderer : world.FindObjectsOfRegisteredType<MeshRenderer>()) {
        if (!renderer->Enabled())
            continue;
        MeshDraw draw;
        draw.model = TransformMatrix(renderer->GetTransform());
        // Without a filter or a mesh the draw keeps its default shape, the cube.
        if (const auto* filter = renderer->GetGameObject().GetComponent<MeshFilter>();
            filter && filter->Mesh) {
            draw.shape = DrawShape::Mesh;
            draw.mesh = filter->Mesh.get();
        }
        if (const Material* material = renderer->SharedMaterial(0))
            draw.color = material->MainColor();
        draw.layer = renderer->GetGameObject().Layer();
        list.meshes.push_back(draw);
    }
}

void DrawListBuilder::AddSprites(World& world, DrawList& list) {
    for (SpriteRenderer* sprite : world.FindObjectsOfRegisteredType<SpriteRenderer>()) {
        if (!sprite->Enabled())
            continue;
        const Vec2 size = sprite->DrawnSize();
        MeshDraw draw;
        // The drawn size applies before the object's own scale: a sprite 2 wide on an object
        // scaled by 3 comes out 6 wide.
        draw.model = TransformMatrix(sprite->GetTransform()) * glm::scale(Mat4(1), Vec3(size.x, size.y, 1));
        draw.shape = DrawShape::Quad;
        draw.color = sprite->Color;
        if (const Material* material = sprite->SharedMaterial(0))
            draw.color *= material->MainColor();
        draw.layer = sprite->GetGameObject().Layer();
        draw.lit = false;
        list.meshes.push_back(draw);
    }
}

}  // namespace engine
