/*
 * Tests two effects that tint an image's vertices, a two-colour gradient at an angle and a
 * four-corner gradient, together with the geometry helpers for them. A typical test sets the
 * effect's colours, marks the image dirty and compares the vertex nearest a chosen point with the
 * expected colour. The last tests call the helpers directly: mapping a rectangle onto the unit
 * square, turning a direction and correcting it for the aspect ratio.
 */
#include "ui_toolkit/UIGradient.h"

#include "ToolkitWorld.h"
#include "engine/ui/Image.h"
#include "ui_toolkit/UICornersGradient.h"
#include "ui_toolkit/UIGradientUtils.h"

namespace QuarnSoftware::Testing {
namespace {

using QuarnSoftware::Utility::UICornersGradient;
using QuarnSoftware::Utility::UIGradient;
using QuarnSoftware::Utility::UIGradientUtils;

const engine::Color kTop = engine::colors::kRed;
const engine::Color kBottom = engine::colors::kBlue;

class UIGradientTest : public ToolkitWorld {
protected:
    // A 200 x 100 image whose pivot sits at its lower-left corner, so that the rectangle does not
    // start at the origin.
    engine::Image& MakeImage(const std::string& name) {
        engine::GameObject& object = Make(name, {0, 0}, {200, 100});
        // With this pivot, local points run from (0, 0) at the lower left to (200, 100) at the
        // upper right; the tests pass such points to ColorAt.
        object.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
        return object.AddComponent<engine::Image>();
    }
    // The vertex nearest the local point.
    static engine::Color32 ColorAt(engine::Image& image, engine::Vec2 point) {
        const std::vector<engine::UIVertex>& vertices = image.Vertices();
        // The search starts from the first vertex, so the image must have at least one. Of two
        // equally near vertices the earlier one wins.
        const engine::UIVertex* nearest = &vertices.front();
        for (const engine::UIVertex& vertex : vertices) {
            if (glm::distance(engine::Vec2(vertex.Position), point) <
                glm::distance(engine::Vec2(nearest->Position), point))
                nearest = &vertex;
        }
        return nearest->Color;
    }
    // Expected colours go through the same kind of rounding to bytes as vertex colours, which
    // allows exact comparison.
    static engine::Color32 C32(const engine::Color& color) { return engine::ToColor32(color); }
};

TEST_F(UIGradientTest, TheBottomEdgeShowsTheMidwayBlendAndTheTopTheFarColour) {
    engine::Image& image = MakeImage("Button");
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.m_color1 = kTop;
    gradient.m_color2 = kBottom;
    // The colours were set after the effect was added, so the image is told to rebuild before its
    // vertices are read.
    image.SetVerticesDirty();
    // The weight keeps its default here, which moves the blend towards m_color1: the bottom edge
    // is already halfway, (0.5, 0, 0.5), and the top is m_color1 alone.
    const engine::Color32 midway = C32(engine::LerpColor(kBottom, kTop, 0.5f));
    EXPECT_EQ(ColorAt(image, {0, 0}), midway);
    EXPECT_EQ(ColorAt(image, {200, 0}), midway);
    EXPECT_EQ(ColorAt(image, {0, 100}), C32(kTop));
    EXPECT_EQ(ColorAt(image, {200, 100}), C32(kTop));
}

TEST_F(UIGradientTest, TheVertexColourIsMultipliedByTheBlend) {
    engine::Image& image = MakeImage("Tinted");
    image.SetColor({0.5f, 1, 1, 1});
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.m_color1 = {1, 0.5f, 1, 1};
    // Full weight gives m_color1 even at the bottom edge, so m_color2 can stay unset. The image
    // colour then multiplies it: red 0.5 * 1 and green 1 * 0.5.
    gradient.Color1AdditionalWeight = 1;
    image.SetVerticesDirty();
    EXPECT_EQ(ColorAt(image, {0, 0}), C32({0.5f, 0.5f, 1, 1}));
}

TEST_F(UIGradientTest, AtNinetyDegreesTheBlendRunsFromLeftToRight) {
    engine::Image& image = MakeImage("Bar");
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.m_color1 = kTop;
    gradient.m_color2 = kBottom;
    gradient.m_angle = 90;
    // Without the extra weight the blend covers its whole range, so the left edge shows m_color2
    // alone instead of a mixture.
    gradient.Color1AdditionalWeight = 0;
    image.SetVerticesDirty();
    EXPECT_EQ(ColorAt(image, {0, 0}), C32(kBottom));
    EXPECT_EQ(ColorAt(image, {0, 100}), C32(kBottom));
    EXPECT_EQ(ColorAt(image, {200, 0}), C32(kTop));
    EXPECT_EQ(ColorAt(image, {200, 100}), C32(kTop));
}

TEST_F(UIGradientTest, TheCornerGradientGivesEachCornerItsColourAndTheCentreTheAverage) {
    struct Corner {
        engine::Vec2 point;
        engine::Color color;
    };
    const engine::Color topLeft{1, 0, 0, 1};
    const engine::Color topRight{0, 1, 0, 1};
    const engine::Color bottomRight{0, 0, 1, 1};
    // The zero alpha makes this corner check that transparency is blended like the other channels.
    const engine::Color bottomLeft{1, 1, 1, 0};
    engine::Image& image = MakeImage("Card");
    auto& gradient = image.GetGameObject().AddComponent<UICornersGradient>();
    gradient.m_topLeftColor = topLeft;
    gradient.m_topRightColor = topRight;
    gradient.m_bottomRightColor = bottomRight;
    gradient.m_bottomLeftColor = bottomLeft;
    image.SetVerticesDirty();
    for (const Corner& corner : {Corner{{0, 100}, topLeft}, Corner{{200, 100}, topRight},
                                 Corner{{200, 0}, bottomRight}, Corner{{0, 0}, bottomLeft}}) {
        SCOPED_TRACE(std::to_string(corner.point.x) + "," + std::to_string(corner.point.y));
        EXPECT_EQ(ColorAt(image, corner.point), C32(corner.color));
    }
    // The centre is computed through the helper, since ColorAt can only return the colour of an
    // existing vertex. At (0.5, 0.5) each corner weighs a quarter, giving (0.5, 0.5, 0.5, 0.75).
    // The arguments go bottom left, bottom right, top left, top right, unlike the clockwise order
    // of the fields.
    const engine::Color centre =
        UIGradientUtils::Bilerp(bottomLeft, bottomRight, topLeft, topRight, {0.5f, 0.5f});
    EXPECT_EQ(centre, (topLeft + topRight + bottomRight + bottomLeft) / 4.0f);
}

TEST_F(UIGradientTest, ADisabledEffectLeavesTheColoursAndSwitchingItRebuilds) {
    engine::Image& image = MakeImage("Powerup");
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.m_color1 = kTop;
    gradient.m_color2 = kBottom;
    gradient.SetEnabled(false);
    EXPECT_EQ(ColorAt(image, {0, 100}), C32(engine::colors::kWhite));
    std::vector<engine::UIVertex> vertices = image.Vertices();
    // This bypasses the image and hands the effect a copy of the vertices, so the effect itself
    // has to check whether it is enabled.
    gradient.ModifyMesh(vertices);
    EXPECT_EQ(vertices[1].Color, C32(engine::colors::kWhite)) << "a direct call does nothing while disabled";

    // The power-up button swaps the colours, then switches the effect off and on.
    gradient.m_color1 = kBottom;
    gradient.m_color2 = kTop;
    gradient.SetEnabled(true);
    // Nothing here calls SetVerticesDirty, so the dirty flag must come from switching the effect
    // on. Without it the image would keep its white vertices.
    EXPECT_TRUE(image.IsDirty());
    EXPECT_EQ(ColorAt(image, {0, 100}), C32(kBottom));
}

TEST_F(UIGradientTest, AnEmptyRectangleIsLeftAlone) {
    engine::Image& image = MakeImage("Empty");
    // A width of 0 cannot be scaled to the unit square, as that would mean dividing by zero. The
    // effect must therefore leave the vertices white although m_color1 is red.
    image.GetRectTransform()->SetSizeDelta({0, 100});
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.m_color1 = kTop;
    for (const engine::UIVertex& vertex : image.Vertices())
        EXPECT_EQ(vertex.Color, C32(engine::colors::kWhite));
}

TEST_F(UIGradientTest, TheLocalMatrixMapsTheRectangleOntoTheUnitSquare) {
    const engine::Rect rect{-50, 20, 200, 100};
    // The direction (1, 0) means no turn, which leaves x' = (x + 50) / 200 and y' = (y - 20) /
    // 100. The corners (-50, 20) and (150, 120) thus land on (0, 0) and (1, 1).
    const UIGradientUtils::Matrix2x3 matrix = UIGradientUtils::LocalPositionMatrix(rect, {1, 0});
    const engine::Vec2 lowerLeft = matrix * rect.Min();
    const engine::Vec2 upperRight = matrix * rect.Max();
    EXPECT_NEAR(lowerLeft.x, 0, 1e-6f);
    EXPECT_NEAR(lowerLeft.y, 0, 1e-6f);
    EXPECT_NEAR(upperRight.x, 1, 1e-6f);
    EXPECT_NEAR(upperRight.y, 1, 1e-6f);
    // The centre (50, 70) must map to (0.5, 0.5) at any angle; 37 degrees is simply one that lines
    // up with no axis.
    const engine::Vec2 centre =
        UIGradientUtils::LocalPositionMatrix(rect, UIGradientUtils::RotationDir(37)) * rect.Center();
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f) << "turning keeps the centre";
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
}

TEST_F(UIGradientTest, AspectCompensationStretchesTheDirection) {
    // The rectangle is twice as wide as high, so y is scaled by 200 / 100: (1, 1) becomes (1, 2),
    // then about (0.447, 0.894) at length 1. The ratio y / x stays 2.
    const engine::Vec2 dir = UIGradientUtils::CompensateAspectRatio({0, 0, 200, 100}, {1, 1});
    EXPECT_NEAR(glm::length(dir), 1, 1e-6f);
    EXPECT_NEAR(dir.y / dir.x, 2, 1e-5f);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
