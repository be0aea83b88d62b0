/*
 * Checks how a world becomes a draw list of cameras, 3D draws and user-interface triangles. Most
 * tests fill the fixture's world, call `Build` and inspect the result, while the matrix tests call
 * the matrix functions directly. Many checks go by position in the lists, so they rely on a fixed
 * order: cameras by depth, canvases by sorting order, and four vertices with six indices for each
 * quad. The label tests regroup the vertices into quads and compare their texture rectangles with
 * the shared font atlas.
 */
#include "engine/window/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/window/FontAtlas.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

// Colours the upper half of a graphic's mesh red and the lower half blue, as the game's gradients do.
class SplitGradient : public engine::MeshEffect {
    DUNMARCH_COMPONENT(SplitGradient)

public:
    // The split is at y = 0 in the graphic's own space, so a character gets both colours only if
    // its quad straddles that line.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override {
        for (auto& vertex : vertices)
            vertex.Color =
                engine::ToColor32(vertex.Position.y > 0 ? engine::colors::kRed : engine::colors::kBlue);
    }
};

const engine::TypeInfo& SplitGradient::StaticType() {
    // A local static is built on the first call, and later calls return the same object.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SplitGradient, engine::MeshEffect>("SplitGradient", [](auto&) {});
    return type;
}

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
    // Adds a renderer without a mesh; a test that wants one attaches a `MeshFilter` itself.
    engine::MeshRenderer& MakeRenderer(const std::string& name, Vec3 position = Vec3(0)) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>();
    }
    // Where the draw list's matrices put a world point, as a viewport point (0..1) and GL depth.
    static Vec3 Project(const engine::CameraView& view, const Vec3& point) {
        const Vec4 clip = view.projection * view.view * Vec4(point, 1);
        // The division by w applies the perspective. Afterwards x and y run from -1 to 1 and are
        // mapped to 0 to 1, so 0 becomes 0.5, while z keeps its -1 to 1 range.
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
    // In the orthographic case the camera is turned 90 degrees about y and looks along +x, so the
    // point is 20 - 1 = 19 units ahead of it.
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
        // The camera's own conversion serves as the reference for x and y. Depth is only required
        // to lie strictly between the clip planes.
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
    // Depth must also grow between the planes, or nearer surfaces would not win the depth test.
    EXPECT_LT(Project(view, {0, 0, 10}).z, Project(view, {0, 0, 20}).z);
}

TEST_F(DrawListBuilderTest, EnabledCamerasComeInDepthOrderWithTheirViewportInPixels) {
    // Created first but given the higher depth, so creation order alone would put it in the wrong
    // place.
    engine::Camera& overlay = MakeCamera("Overlay");
    overlay.Depth = 5;
    overlay.ViewportRect = Vec4(0.5f, 0, 0.5f, 0.25f);
    overlay.BackgroundColor = engine::colors::kRed;
    MakeCamera("Main").Depth = -1;
    MakeCamera("Off").SetEnabled(false);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].viewport, Vec4(0, 0, 1000, 800));
    // The viewport is given in fractions of the 1000 x 800 screen: 0.5 of 1000 is 500 for both x
    // and width, and 0.25 of 800 is 200 for the height.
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
    // An inactive object and a disabled renderer are two separate reasons to be left out, so each
    // has its own case.
    MakeRenderer("Hidden").GetGameObject().SetActive(false);
    MakeRenderer("Switched off").SetEnabled(false);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.meshes.size(), 2u);
    const engine::MeshDraw& rock = list.meshes[0];
    // The draw points at the mesh itself and not at a copy.
    EXPECT_EQ(rock.mesh, mesh.get());
    EXPECT_EQ(rock.color, engine::colors::kGreen);
    // Scale applies before translation: (1, 0, 0) doubles to (2, 0, 0), and adding the position
    // (1, 2, 3) gives (3, 2, 3).
    EXPECT_EQ(Vec3(rock.model * Vec4(1, 0, 0, 1)), Vec3(3, 2, 3));
    const engine::MeshDraw& crate = list.meshes[1];
    EXPECT_EQ(crate.mesh, nullptr);  // drawn as the unit cube
    EXPECT_EQ(crate.shape, engine::DrawShape::Cube);
    EXPECT_EQ(rock.shape, engine::DrawShape::Mesh);
    EXPECT_TRUE(rock.lit && crate.lit);
    // No material was set on the crate, and white is the colour used then.
    EXPECT_EQ(crate.color, engine::colors::kWhite);
    EXPECT_EQ(Vec3(crate.model * Vec4(0, 0, 0, 1)), Vec3(0, 0, 5));
}

TEST_F(DrawListBuilderTest, ImagesBecomeQuadsInScreenPixelsWithTheirColour) {
    engine::Image& image = MakeWidget<engine::Image>("Panel", {100, 0}, {100, 40});
    image.SetColor(engine::colors::kBlue);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.uiVertices.size(), 4u);
    ASSERT_EQ(list.uiIndices.size(), 6u);
    // The bounds start inverted, so the first vertex replaces both of them.
    Vec2 low(1e9f), high(-1e9f);
    for (const engine::UiVertex& vertex : list.uiVertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_EQ(vertex.color, engine::colors::kBlue);
    }
    // The canvas centre is at pixel (500, 400). The panel's centre is 100 to the right, so x runs
    // over 600 ± 50 and y over 400 ± 20.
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

    // Despite its name this canvas is drawn first: it is created after the fixture's canvas, but
    // its lower sorting order moves it ahead.
    engine::GameObject& front = world.CreateGameObject("Front canvas");
    front.AddComponent<engine::RectTransform>();
    front.AddComponent<engine::Canvas>().SortingOrder = -1;
    engine::GameObject& early = world.CreateGameObject("Early", &front.GetTransform());
    early.AddComponent<engine::RectTransform>();
    early.AddComponent<engine::Image>().SetColor(engine::colors::kRed);

    const DrawList list = DrawListBuilder::Build(world);
    // Two quads remain, because a group with alpha 0 adds no vertices at all.
    ASSERT_EQ(list.uiVertices.size(), 8u);
    EXPECT_EQ(list.uiVertices.front().color, engine::colors::kRed);  // lower sorting order first
    EXPECT_FLOAT_EQ(list.uiVertices.back().color.a, 0.5f);
    // The second graphic's triangles index its own four vertices.
    ASSERT_EQ(list.uiIndices.size(), 12u);
    // Indices count from the start of the shared vertex list and not from each graphic, so the
    // second quad uses 4 to 7.
    EXPECT_TRUE(std::all_of(list.uiIndices.begin() + 6, list.uiIndices.end(),
                            [](auto i) { return i >= 4 && i < 8; }));
}

TEST_F(DrawListBuilderTest, WorldSpaceCanvasesAreNotDrawnAsOverlay) {
    canvas->RenderMode = engine::CanvasRenderMode::WorldSpace;
    MakeWidget<engine::Image>("Sign");
    EXPECT_TRUE(DrawListBuilder::Build(world).uiVertices.empty());
}

TEST_F(DrawListBuilderTest, SolidCollidersOfObjectsWithoutRenderersShowTheirShapeAndLayer) {
    engine::GameObject& wall = world.CreateGameObject("Wall");
    wall.SetLayer(engine::Layers::NameToLayer("Default"));
    wall.GetTransform().SetPosition({0, 1, 10});
    wall.GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
    wall.AddComponent<engine::BoxCollider>(Vec3(4, 2, 1)).Center = {0, 0.5f, 0};
    engine::GameObject& body = world.CreateGameObject("Enemy");
    body.SetLayer(engine::Layers::NameToLayer("Enemies"));
    body.GetTransform().SetPosition({3, 0, 0});
    body.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, 1);
    engine::GameObject& floor = world.CreateGameObject("Floor");
    floor.SetLayer(engine::Layers::NameToLayer("Floor"));
    floor.AddComponent<engine::BoxCollider>(Vec3(10, 1, 10));
    // A trigger is not solid and gets no draw, and neither does the mesh collider that follows.
    world.CreateGameObject("Spawn area").AddComponent<engine::BoxCollider>().IsTrigger = true;
    world.CreateGameObject("Ramp").AddComponent<engine::MeshCollider>(
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, std::vector<int>{0, 1, 2});
    // This object has both a collider and a renderer and must be drawn once, through the renderer.
    engine::GameObject& drawn = world.CreateGameObject("Crate");
    drawn.AddComponent<engine::BoxCollider>();
    drawn.AddComponent<engine::MeshRenderer>();

    const DrawList list = DrawListBuilder::Build(world);
    // Renderers come before colliders, so the crate takes index 0 although it was created last.
    // The colliders follow in order of creation.
    ASSERT_EQ(list.meshes.size(), 4u) << "the crate's renderer, the wall, the enemy and the floor";
    const engine::MeshDraw& box = list.meshes[1];
    EXPECT_EQ(box.shape, engine::DrawShape::Cube);
    EXPECT_TRUE(box.lit);
    // The box's +x face centre: 2 along the turned x axis (world -z), raised by the centre offset.
    const Vec3 face(box.model * Vec4(0.5f, 0, 0, 1));
    EXPECT_NEAR(glm::distance(face, Vec3(0, 1.5f, 8)), 0, 1e-4f);
    // The capsule appears as a sphere of diameter 1 stretched to the capsule's size. Its top is
    // half the height of 2 above the centre, at y = 1, and its side is the radius of 0.5 away, at
    // x = 3.5.
    const engine::MeshDraw& capsule = list.meshes[2];
    EXPECT_EQ(capsule.shape, engine::DrawShape::Sphere);
    EXPECT_NEAR(glm::distance(Vec3(capsule.model * Vec4(0, 0.5f, 0, 1)), Vec3(3, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(Vec3(capsule.model * Vec4(0.5f, 0, 0, 1)), Vec3(3.5f, 0, 0)), 0, 1e-4f);
    // Each layer its own colour; the bodies stand out from the ground and the scenery.
    EXPECT_NE(box.color, capsule.color);
    EXPECT_NE(list.meshes[3].color, capsule.color);
    EXPECT_NE(list.meshes[3].color, box.color);
}

TEST_F(DrawListBuilderTest, SpritesAreFlatUnlitSquaresOfTheirDrawnSizeAndColour) {
    engine::GameObject& marker = world.CreateGameObject("Marker");
    marker.GetTransform().SetPosition({1, 2, 3});
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    auto picture = std::make_shared<engine::Sprite>();
    picture->Width = 200;
    picture->Height = 100;
    sprite.Sprite.asset = picture;  // 2 x 1 units at 100 pixels per unit
    sprite.Color = engine::colors::kRed;
    world.CreateGameObject("Off").AddComponent<engine::SpriteRenderer>().SetEnabled(false);

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.meshes.size(), 1u);
    const engine::MeshDraw& draw = list.meshes[0];
    EXPECT_EQ(draw.shape, engine::DrawShape::Quad);
    EXPECT_FALSE(draw.lit);
    EXPECT_EQ(draw.color, engine::colors::kRed);
    // The corner (0.5, 0.5) of the unit quad scales by 2 x 1 to (1, 0.5), and adding the position
    // (1, 2, 3) gives (2, 2.5, 3).
    EXPECT_EQ(Vec3(draw.model * Vec4(0.5f, 0.5f, 0, 1)), Vec3(2, 2.5f, 3));
}

// The quads of a label in drawing order, each with its screen rectangle and texture cell.
struct Quad {
    Vec2 low, high;
    engine::UvRect uv;
    engine::Color color;
};

// Takes every four consecutive vertices as one quad and reduces them to their bounds. This loses
// the slant of an italic quad, and the colour comes from the first vertex alone, so tests of slant
// or corner colours read the vertices directly.
std::vector<Quad> Quads(const DrawList& list) {
    std::vector<Quad> quads;
    // Adding 3 to `first` instead of subtracting it from the size keeps the unsigned arithmetic
    // from wrapping on an empty list.
    for (std::size_t first = 0; first + 3 < list.uiVertices.size(); first += 4) {
        Quad quad{Vec2(1e9f), Vec2(-1e9f), {Vec2(1e9f), Vec2(-1e9f)}, list.uiVertices[first].color};
        for (std::size_t i = first; i < first + 4; ++i) {
            quad.low = glm::min(quad.low, list.uiVertices[i].position);
            quad.high = glm::max(quad.high, list.uiVertices[i].position);
            quad.uv.min = glm::min(quad.uv.min, list.uiVertices[i].uv);
            quad.uv.max = glm::max(quad.uv.max, list.uiVertices[i].uv);
        }
        quads.push_back(quad);
    }
    return quads;
}

// The comparison is exact, so it holds only if the whole cell is sampled, with no inset at the
// edges.
void ExpectCell(const Quad& quad, char32_t character) {
    const engine::UvRect cell = engine::FontAtlas::Shared().GlyphCell(character);
    EXPECT_EQ(quad.uv.min, cell.min);
    EXPECT_EQ(quad.uv.max, cell.max);
}

TEST_F(DrawListBuilderTest, LabelsDrawEachCharacterFromItsFontCellInScreenPixels) {
    canvas->ScaleFactorSetting = 2;
    // Applies the new factor now, so that the label is placed on a canvas already scaled.
    canvas->Refresh(true);
    engine::Text& label = MakeWidget<engine::Text>("Label", {0, 0}, {200, 40});
    label.SetFontSize(20);
    label.SetColor(engine::colors::kBlue);
    label.SetText("A b");

    const DrawList list = DrawListBuilder::Build(world);
    const std::vector<Quad> quads = Quads(list);
    ASSERT_EQ(quads.size(), 2u) << "the space has no pixels";
    ASSERT_EQ(list.uiIndices.size(), 12u);
    // Cells 10 x 20 canvas units from the rectangle's top-left (-100, 20), twice that in pixels.
    EXPECT_EQ(quads[0].low, Vec2(300, 400));
    EXPECT_EQ(quads[0].high, Vec2(320, 440));
    ExpectCell(quads[0], U'A');
    // The space draws nothing but still takes up a cell, so b starts two cells of 20 pixels to the
    // right of A.
    EXPECT_EQ(quads[1].low, Vec2(340, 400));
    ExpectCell(quads[1], U'b');
    // Upright: the atlas keeps a cell's top row at its smallest v, so the lower corners take the largest.
    const engine::UvRect cell = engine::FontAtlas::Shared().GlyphCell(U'A');
    EXPECT_EQ(list.uiVertices[0].position, Vec2(300, 400));
    EXPECT_EQ(list.uiVertices[0].uv, Vec2(cell.min.x, cell.max.y));
    EXPECT_EQ(list.uiVertices[2].position, Vec2(320, 440));
    EXPECT_EQ(list.uiVertices[2].uv, Vec2(cell.max.x, cell.min.y));
    EXPECT_EQ(quads[1].color, engine::colors::kBlue);
}

// 24-point labels: font pixels are 2 x 2 screen pixels.
class StyledLabelTest : public DrawListBuilderTest {
protected:
    // Replaces the label's text and builds a new list, so one test can draw several texts in turn.
    DrawList Draw(const char* text) {
        label.SetText(text);
        return DrawListBuilder::Build(world);
    }
    // A reference member has to be bound when it is initialised, so a lambda called on the spot
    // creates the label and sets its font size. The base class is already constructed by then, so
    // the canvas exists.
    engine::Text& label = [this]() -> engine::Text& {
        engine::Text& text = MakeWidget<engine::Text>("Label", {0, 0}, {240, 24});
        text.SetFontSize(24);
        return text;
    }();
};

TEST_F(StyledLabelTest, BoldDrawsTheCharacterAgainOneFontPixelRight) {
    const std::vector<Quad> quads = Quads(Draw("<b>B</b>"));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].low - quads[0].low, Vec2(2, 0));
    ExpectCell(quads[0], U'B');
    ExpectCell(quads[1], U'B');
}

TEST_F(StyledLabelTest, ItalicLeansTheTopOfTheCellRight) {
    const DrawList list = Draw("<i>I</i>");
    ASSERT_EQ(list.uiVertices.size(), 4u);
    // Corners lower-left, lower-right, upper-right, upper-left.
    EXPECT_NEAR(list.uiVertices[3].position.x - list.uiVertices[0].position.x, 0.2f * 24, 1e-3f);
    EXPECT_NEAR(list.uiVertices[2].position.x - list.uiVertices[1].position.x, 0.2f * 24, 1e-3f);
}

TEST_F(StyledLabelTest, UnderlinesAndStrikesAreOneFontPixelBarsAlsoUnderBlanks) {
    struct Case {
        const char* text;
        std::size_t quads;
        float barBottom;  // above the cell's bottom, in pixels
    };
    // The cell is 24 high; the underline takes cell row 10 from the top, the strike row 6.
    const Case cases[] = {{"<u>u</u>", 2, 2}, {"<u> </u>", 1, 2}, {"<s>s</s>", 2, 10}};
    const Vec2 solid = engine::FontAtlas::Shared().SolidPoint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Quad> quads = Quads(Draw(c.text));
        ASSERT_EQ(quads.size(), c.quads);
        // The bar is drawn after the character, so it is the last quad in both the one-quad and
        // the two-quad cases.
        const Quad& bar = quads.back();
        EXPECT_FLOAT_EQ(bar.high.y - bar.low.y, 2);
        // The label is 24 high and centred at y = 400, so the cell's bottom is at 400 - 12 = 388.
        EXPECT_FLOAT_EQ(bar.low.y - (400 - 12), c.barBottom);
        EXPECT_FLOAT_EQ(bar.high.x - bar.low.x, 12) << "as wide as the cell";
        // The bar's texture rectangle shrinks to a single lit point, so it shows the plain vertex
        // colour.
        EXPECT_EQ(bar.uv.min, solid);
        EXPECT_EQ(bar.uv.max, solid);
    }
}

TEST_F(DrawListBuilderTest, LabelsFadeWithTheirCanvasGroupAndSkipInvisibleRuns) {
    engine::GameObject& faded = Make("Faded", {0, 0}, {200, 40});
    faded.AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
    engine::Text& label = faded.AddComponent<engine::Text>();
    // The last pair of the hex colour sets alpha to 0, so b adds no quad and only the four
    // vertices of a remain.
    label.SetText("a<color=#FF000000>b</color>");

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.uiVertices.size(), 4u);
    for (const engine::UiVertex& vertex : list.uiVertices)
        EXPECT_FLOAT_EQ(vertex.color.a, 0.5f);
}

TEST_F(DrawListBuilderTest, LabelsTakeTheCornerColoursTheirMeshEffectsGive) {
    // The rectangle is as high as the font size, so the characters reach from y = 10 down to y =
    // -10 and the gradient's split falls inside each of them.
    engine::Text& label = MakeWidget<engine::Text>("Title", {0, 0}, {200, 20});
    label.SetFontSize(20);
    label.SetText("a b");
    // The effect is added after the text is set and must still reach the next draw list.
    label.GetGameObject().AddComponent<SplitGradient>();

    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_EQ(list.uiVertices.size(), 8u);
    for (std::size_t quad = 0; quad < 2; ++quad) {
        SCOPED_TRACE(quad);
        // Corners lower-left, lower-right, upper-right, upper-left.
        EXPECT_EQ(list.uiVertices[quad * 4 + 0].color, engine::colors::kBlue);
        EXPECT_EQ(list.uiVertices[quad * 4 + 1].color, engine::colors::kBlue);
        EXPECT_EQ(list.uiVertices[quad * 4 + 2].color, engine::colors::kRed);
        EXPECT_EQ(list.uiVertices[quad * 4 + 3].color, engine::colors::kRed);
    }
}

TEST_F(DrawListBuilderTest, ImagesSampleTheLitCellOfTheAtlas) {
    MakeWidget<engine::Image>("Panel");
    const DrawList list = DrawListBuilder::Build(world);
    ASSERT_FALSE(list.uiVertices.empty());
    // All four corners share one lit point of the atlas, so an image comes out in its plain colour
    // while using the same texture as the labels.
    for (const engine::UiVertex& vertex : list.uiVertices)
        EXPECT_EQ(vertex.uv, engine::FontAtlas::Shared().SolidPoint());
}

}  // namespace
