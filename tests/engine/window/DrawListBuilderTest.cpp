#include "engine/window/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::DrawList;
using engine::DrawListBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// A 1000 x 800 screen with a screen-space canvas (from the user-interface tests).
class DrawListBuilderTest : public testing_support::UiTestWorld {
protected:
    engine::Camera& MakeCamera(const std::string& name, Vec3 position = Vec3(0)) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::Camera>();
    }
    engine::MeshRenderer& MakeRenderer(const std::string& name, Vec3 position = Vec3(0)) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>();
    }
    // Where the draw list's matrices put a world point, as a viewport point (0..1) and GL depth.
    static Vec3 Project(const engine::CameraView& view, const Vec3& point) {
        const Vec4 clip = view.projection * view.view * Vec4(point, 1);
        const Vec3 ndc = Vec3(clip) / clip.w;
        return Vec3((Vec2(ndc) + 1.0f) * 0.5f, ndc.z);
    }
};

TEST_F(DrawListBuilderTest, MatricesSeeTheWorldAsTheCameraDoes) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 cameraPosition;
        Vec3 cameraEuler;
        Vec3 point;
    };
    const Case cases[] = {
        {"ahead", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}},
        {"off centre", false, {0, 0, 0}, {0, 0, 0}, {3, -2, 10}},
        {"moved and turned", false, {5, 1, -4}, {10, 35, 0}, {6, 2, 8}},
        {"orthographic", true, {1, 2, 3}, {0, 90, 0}, {20, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Camera& camera = MakeCamera(c.name, c.cameraPosition);
        camera.GetTransform().SetRotation(engine::math::Euler(c.cameraEuler));
        camera.Orthographic = c.orthographic;
        engine::CameraView view;
        view.view = DrawListBuilder::ViewMatrix(camera);
        view.projection = DrawListBuilder::ProjectionMatrix(camera);
        const Vec3 expected = camera.WorldToViewportPoint(c.point);
        const Vec3 actual = Project(view, c.point);
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_GT(actual.z, -1.0f);
        EXPECT_LT(actual.z, 1.0f);
    }
}

TEST_F(DrawListBuilderTest, DepthRunsFromTheNearToTheFarPlane) {
    engine::Camera& camera = MakeCamera("Camera");
    camera.NearClipPlane = 0.5f;
    camera.FarClipPlane = 100;
    engine::CameraView view;
    view.view = DrawListBuilder::ViewMatrix(camera);
    view.projection = DrawListBuilder::ProjectionMatrix(camera);
    EXPECT_NEAR(Project(view, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Project(view, {0, 0, 100}).z, 1.0f, 1e-4f);
    EXPECT_LT(Project(view, {0, 0, 10}).z, Project(view, {0, 0, 20}).z);
}

TEST_F(DrawListBuilderTest, EnabledCamerasComeInDepthOrderWithTheirViewportInPixels) {
    engine::Camera& overlay = MakeCamera("Overlay");
    overlay.Depth = 5;
    overlay.ViewportRect = Vec4(0.5f, 0, 0.5f, 0.25f);
    overlay.BackgroundColor = engine::colors::kRed;
    MakeCamera("Main").Depth = -1;
    MakeCamera("Off").SetEnabled(false);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].viewport, Vec4(0, 0, 1000, 800));
    EXPECT_EQ(list.cameras[1].viewport, Vec4(500, 0, 500, 200));
    EXPECT_EQ(list.cameras[1].clearColor, engine::colors::kRed);
}

TEST_F(DrawListBuilderTest, MeshRenderersBringTheirMeshColourAndPlace) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->Indices = {0, 1, 2};
    engine::MeshRenderer& withMesh = MakeRenderer("Rock", {1, 2, 3});
    withMesh.GetGameObject().AddComponent<engine::MeshFilter>().Mesh.asset = mesh;
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetMainColor(engine::colors::kGreen);
    withMesh.SetSharedMaterial(material);
    withMesh.GetTransform().SetLocalScale({2, 2, 2});
    MakeRenderer("Crate", {0, 0, 5});
    MakeRenderer("Hidden").GetGameObject().SetActive(false);
    MakeRenderer("Switched off").SetEnabled(false);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.meshes.size(), 2u);
    const engine::MeshDraw& rock = list.meshes[0];
    EXPECT_EQ(rock.mesh, mesh.get());
    EXPECT_EQ(rock.color, engine::colors::kGreen);
    EXPECT_EQ(Vec3(rock.model * Vec4(1, 0, 0, 1)), Vec3(3, 2, 3));
    const engine::MeshDraw& crate = list.meshes[1];
    EXPECT_EQ(crate.mesh, nullptr);  // drawn as the unit cube
    EXPECT_EQ(crate.color, engine::colors::kWhite);
    EXPECT_EQ(Vec3(crate.model * Vec4(0, 0, 0, 1)), Vec3(0, 0, 5));
}

TEST_F(DrawListBuilderTest, ImagesBecomeQuadsInScreenPixelsWithTheirColour) {
    engine::Image& image = MakeWidget<engine::Image>("Panel", {100, 0}, {100, 40});
    image.SetColor(engine::colors::kBlue);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.uiVertices.size(), 4u);
    ASSERT_EQ(list.uiIndices.size(), 6u);
    Vec2 low(1e9f), high(-1e9f);
    for (const engine::UiVertex& vertex : list.uiVertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_EQ(vertex.color, engine::colors::kBlue);
    }
    EXPECT_EQ(low, Vec2(550, 380));
    EXPECT_EQ(high, Vec2(650, 420));
    EXPECT_TRUE(std::all_of(list.uiIndices.begin(), list.uiIndices.end(), [](auto i) { return i < 4; }));
}

TEST_F(DrawListBuilderTest, CanvasGroupsFadeAndHideAndSortingOrderStacksCanvases) {
    engine::GameObject& faded = Make("Faded");
    faded.AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
    faded.AddComponent<engine::Image>();
    engine::GameObject& hidden = Make("Hidden");
    hidden.AddComponent<engine::CanvasGroup>().Alpha = 0;
    hidden.AddComponent<engine::Image>();

    engine::GameObject& front = world.CreateGameObject("Front canvas");
    front.AddComponent<engine::RectTransform>();
    front.AddComponent<engine::Canvas>().SortingOrder = -1;
    engine::GameObject& early = world.CreateGameObject("Early", &front.GetTransform());
    early.AddComponent<engine::RectTransform>();
    early.AddComponent<engine::Image>().SetColor(engine::colors::kRed);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.uiVertices.size(), 8u);
    EXPECT_EQ(list.uiVertices.front().color, engine::colors::kRed);  // lower sorting order first
    EXPECT_FLOAT_EQ(list.uiVertices.back().color.a, 0.5f);
    // The second graphic's triangles index its own four vertices.
    ASSERT_EQ(list.uiIndices.size(), 12u);
    EXPECT_TRUE(std::all_of(list.uiIndices.begin() + 6, list.uiIndices.end(),
                            [](auto i) { return i >= 4 && i < 8; }));
}

TEST_F(DrawListBuilderTest, WorldSpaceCanvasesAreNotDrawnAsOverlay) {
    canvas->RenderMode = engine::CanvasRenderMode::WorldSpace;
    MakeWidget<engine::Image>("Sign");
    EXPECT_TRUE(DrawListBuilder::Build(world).uiVertices.empty());
}

}  // namespace
