/*
 * Covers canvas scaling, layout after a screen change, raycast order and inherited alpha. The
 * fixture's canvas starts on a 1000 by 800 screen, and the expected numbers follow from that.
 * Scale turns screen pixels into canvas units, child rects are laid out in those units, and
 * WorldRect turns them back into pixels. Raycasts and alpha also take the canvas groups above a
 * graphic into account.
 */
#include <cmath>

#include "UiTestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vec2;
using testing_support::UiTestWorld;

class CanvasTest : public UiTestWorld {};

TEST_F(CanvasTest, ScaleFactorFollowsTheScreenAgainstTheReference) {
    struct Case {
        const char* name;
        engine::CanvasScaleMode mode;
        float match, constant, expected;
    };
    // Width gives 1000 / 800 = 1.25 and height 800 / 600 = 1.333. The blend at 0.5 is their
    // geometric mean, about 1.291, not the plain average.
    const Case cases[] = {
        {"constant", engine::CanvasScaleMode::ConstantPixelSize, 0, 2, 2},
        {"match width", engine::CanvasScaleMode::ScaleWithScreenSize, 0, 1, 1.25f},
        {"match height", engine::CanvasScaleMode::ScaleWithScreenSize, 1, 1, 800.0f / 600.0f},
        {"blend", engine::CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1, std::sqrt(1.25f * 800.0f / 600.0f)},
    };
    canvas->ReferenceResolution = {800, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->ScaleMode = c.mode;
        canvas->MatchWidthOrHeight = c.match;
        canvas->ScaleFactorSetting = c.constant;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
        // The canvas measures itself in scaled units: at a scale of 1.25 the 1000 pixels become
        // 800 units.
        EXPECT_NEAR(canvas->Size().x, 1000 / c.expected, 1e-2f);
    }
    // A canvas in the world is not tied to the screen, so the scale settings from the last case no
    // longer apply.
    canvas->RenderMode = engine::CanvasRenderMode::WorldSpace;
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, ScaledCanvasStillCoversTheScreen) {
    canvas->ScaleFactorSetting = 2;
    canvas->Refresh();
    auto& fill = *Make("Fill").GetComponent<engine::RectTransform>();
    // Anchors in opposite corners with no size delta make the child exactly as large as its
    // parent.
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    // At scale 2 the screen measures 500 by 400 units, and the world rect doubles that back to
    // full size.
    EXPECT_EQ(fill.Size(), Vec2(500, 400));
    const engine::Rect world = fill.WorldRect();
    EXPECT_EQ(world, (engine::Rect{0, 0, 1000, 800}));
}

TEST_F(CanvasTest, TheUiSystemFollowsAResizedScreen) {
    world.AddSystem<engine::UiSystem>(world);
    auto& fill = *Make("Fill").GetComponent<engine::RectTransform>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    engine::Screen::Of(world).SetResolution(2000, 1000, false);
    // No Refresh is called here; the system has to notice the new resolution during the step.
    world.Step(0.02f);
    EXPECT_EQ(fill.WorldRect(), (engine::Rect{0, 0, 2000, 1000}));
}

TEST_F(CanvasTest, RaycastFindsTargetsTopmostFirst) {
    auto& raycaster = canvasObject.AddComponent<engine::GraphicRaycaster>();
    auto& back = MakeWidget<engine::Image>("Back", {0, 0}, {400, 400});
    auto& front = MakeWidget<engine::Image>("Front", {0, 0}, {100, 100});
    auto& decoration = MakeWidget<engine::Image>("Decoration", {0, 0}, {50, 50});
    decoration.RaycastTarget = false;
    using List = std::vector<engine::Graphic*>;
    // The middle of the screen hits all three images. Later siblings lie on top, so front comes
    // first, and the decoration is skipped because it is no target.
    EXPECT_EQ(raycaster.Raycast({500, 400}), (List{&front, &back}));
    // 160 pixels right of the centre is outside front, which reaches 50, but inside back, which
    // reaches 200.
    EXPECT_EQ(raycaster.Raycast({660, 400}), (List{&back}));
    front.GetGameObject().AddComponent<engine::CanvasGroup>().BlocksRaycasts = false;
    EXPECT_EQ(raycaster.Raycast({500, 400}), (List{&back}));
    raycaster.SetEnabled(false);
    EXPECT_TRUE(raycaster.Raycast({500, 400}).empty());
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheHierarchy) {
    engine::GameObject& panel = Make("Panel");
    panel.AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
    auto& image = MakeWidget<engine::Image>("Icon", {0, 0}, {10, 10}, &panel);
    image.GetGameObject().AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
    image.SetColor(engine::Color(1, 1, 1, 0.8f));
    // The colour's alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. Ignoring the parent
    // group leaves 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    image.GetGameObject().GetComponent<engine::CanvasGroup>()->IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
}

}  // namespace
