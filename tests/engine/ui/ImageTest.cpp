/*
 * Checks an Image's fill amount, fill geometry, aspect handling and colours by reading back its
 * generated mesh. Setters change the image, and the next call to Vertices or Indices yields
 * geometry that matches. Fill shapes are judged by the area their triangles cover, so the tests do
 * not depend on how a shape is cut into triangles.
 */
#include <cmath>
#include <limits>

#include "UiTestWorld.h"
#include "engine/ui/Image.h"

namespace {

using engine::FillMethod;
using testing_support::UiTestWorld;

// Area covered by the mesh's triangles.
float MeshArea(engine::Graphic& graphic) {
    const auto& vertices = graphic.Vertices();
    const auto& indices = graphic.Indices();
    float area = 0;
    // Writing the bound as i + 2 < size avoids unsigned underflow on an empty list, which gives
    // area 0, and ignores an incomplete last triple.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const engine::Vec3 a = vertices[indices[i]].Position, b = vertices[indices[i + 1]].Position,
                           c = vertices[indices[i + 2]].Position;
        // Half the cross product of two edges: corners (0,0), (100,0), (0,100) give 10000 / 2 =
        // 5000. The absolute value makes winding irrelevant, and overlapping triangles count
        // twice, so an overlap shows up as too much area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageTest : public UiTestWorld {
protected:
    engine::Image& image = MakeWidget<engine::Image>("Bar", {0, 0}, {100, 100});
};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float written, expected;
    };
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through; it has to end up as 0.
    const Case cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        image.SetFillAmount(c.written);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.expected);
    }
}

TEST_F(ImageTest, FillAmountReadFromDataIsClampedToo) {
    engine::ReadContext context("test");
    // The amount comes in through the type's data reader instead of SetFillAmount, and 3.0 must
    // still be held to 1.
    ASSERT_TRUE(engine::Image::StaticType().Read(&image, {{"FillAmount", 3.0}}, context));
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(ImageTest, FilledMeshCoversTheFilledShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, share;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f},    {FillMethod::Vertical, 1, true, 0.6f, 0.6f},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {FillMethod::Radial360, 2, false, 0.25f, 0.25f},
        {FillMethod::Radial360, 1, true, 0.5f, 0.5f},     {FillMethod::Radial360, 3, true, 1.0f, 1.0f},
        {FillMethod::Radial360, 0, true, 0.75f, 0.75f},   {FillMethod::Radial180, 0, true, 0.5f, 0.5f},
        {FillMethod::Radial180, 1, false, 1.0f, 1.0f},    {FillMethod::Radial90, 0, true, 0.5f, 0.5f},
        {FillMethod::Radial90, 2, false, 1.0f, 1.0f},     {FillMethod::Radial90, 3, true, 0.0f, 0.0f},
    };
    image.SetImageType(engine::ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << engine::EnumToName(c.method) << " origin " << c.origin << " amount " << c.amount);
        // Each case writes all four fill settings, so none depends on what the case before it left
        // behind.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        // The image is 100 x 100, so a share of 0.125 must cover 1250 square units, give or take
        // one.
        EXPECT_NEAR(MeshArea(image), c.share * 100 * 100, 1.0f);
    }
}

TEST_F(ImageTest, HorizontalFillGrowsFromItsOriginEdge) {
    image.SetImageType(engine::ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    image.SetFillOrigin(1);  // right
    // Starts above any real coordinate, so a mesh without vertices fails the check. The image
    // spans x from -50 to 50, and a quarter filled from the right covers 25 to 50.
    float minX = 1e9f;
    for (const auto& vertex : image.Vertices())
        minX = std::min(minX, vertex.Position.x);
    EXPECT_FLOAT_EQ(minX, 25.0f);
}

TEST_F(ImageTest, PreserveAspectShrinksToTheSpritesShape) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Width = 200;
    sprite->Height = 100;
    image.SetSprite({"Icons/Wide", sprite});
    image.SetPreserveAspect(true);
    // The sprite is 2:1, so the full width of 100 allows a height of 50; centred on the pivot,
    // that puts the lower edge at -25.
    const engine::Rect drawn = image.DrawRect();
    EXPECT_FLOAT_EQ(drawn.Width, 100.0f);
    EXPECT_FLOAT_EQ(drawn.Height, 50.0f);
    EXPECT_FLOAT_EQ(drawn.Y, -25.0f);
}

TEST_F(ImageTest, ColourSettersRebuildTheMesh) {
    image.SetColor(engine::colors::kRed);
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{255, 0, 0, 255}));
    image.SetColor(engine::Color(0, 0, 1, 0.5f));
    // An alpha of 0.5 becomes 127.5 on the byte scale and is rounded up to 128.
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{0, 0, 255, 128}));
}

}  // namespace
