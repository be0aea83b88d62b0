/*
 * Checks the two ways to alter a graphic's mesh after it is generated: effect components on the
 * same object and a modifier callback set on the image. Both work in place on the vertex list, and
 * they run when the mesh is rebuilt, not each time it is read. Counters in the callback and in
 * TintEffect make the number of rebuilds visible.
 */
#include "UiTestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"

namespace {

using testing_support::UiTestWorld;

// Multiplies every vertex colour by Tint, like the game's gradient effects.
class TintEffect : public engine::MeshEffect {
    DUNMARCH_COMPONENT(TintEffect)

public:
    engine::Color Tint = engine::colors::kWhite;
    // Counts mesh rebuilds that reached this effect, so a test can tell a cached mesh from a new
    // one.
    int calls = 0;

    // The product is taken in float colour and converted back to bytes, so white leaves a vertex
    // unchanged and red keeps only its red and alpha.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override {
        ++calls;
        for (auto& vertex : vertices)
            vertex.Color = engine::ToColor32(engine::ToColor(vertex.Color) * Tint);
    }
};

const engine::TypeInfo& TintEffect::StaticType() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The empty callback registers no fields.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TintEffect, engine::MeshEffect>("TintEffect", [](auto&) {});
    return type;
}

class MeshEffectTest : public UiTestWorld {
protected:
    engine::Image& image = MakeWidget<engine::Image>("Icon", {0, 0}, {100, 100});
};

TEST_F(MeshEffectTest, TheModifierRewritesColoursAtEveryRebuildOnly) {
    int calls = 0;
    // A vertical two-colour blend by vertex height, in the graphic's own space.
    image.SetMeshModifier([&](std::vector<engine::UIVertex>& vertices) {
        ++calls;
        for (auto& vertex : vertices) {
            // The image is 100 high around its centre, so y = -50 gives t = 0, red, and y = 50
            // gives t = 1, blue.
            const float t = (vertex.Position.y + 50) / 100;
            vertex.Color =
                engine::ToColor32(engine::LerpColor(engine::colors::kRed, engine::colors::kBlue, t));
        }
    });
    const auto& vertices = image.Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].Color, (engine::Color32{255, 0, 0, 255})) << "bottom-left";
    EXPECT_EQ(vertices[1].Color, (engine::Color32{0, 0, 255, 255})) << "top-left";
    image.Vertices();
    EXPECT_EQ(calls, 1) << "a clean mesh is not rebuilt";

    image.SetColor(engine::colors::kGreen);
    image.Vertices();
    EXPECT_EQ(calls, 2);
    // Only the width changes, so the blend's height range still fits; the new size alone must mark
    // the mesh dirty.
    image.GetRectTransform()->SetSizeDelta({200, 100});
    EXPECT_TRUE(image.IsDirty()) << "a new rectangle size needs a new mesh";
    image.Vertices();
    EXPECT_EQ(calls, 3);
}

TEST_F(MeshEffectTest, SwitchingAnEffectOffAndOnAppliesItsCurrentFields) {
    auto& effect = image.GetGameObject().AddComponent<TintEffect>();
    effect.Tint = engine::colors::kRed;
    // Tint is a plain field that the image cannot watch, so the mesh has to be marked dirty by
    // hand.
    image.SetVerticesDirty();
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{255, 0, 0, 255}));

    effect.Tint = engine::colors::kBlue;
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{255, 0, 0, 255}))
        << "a field change alone rebuilds nothing";

    effect.SetEnabled(false);
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{255, 255, 255, 255}))
        << "a disabled effect is not applied";
    // Taken after the untinted mesh was read, so the one extra call below belongs to enabling the
    // effect, which also picks up the blue written earlier.
    const int callsWhileOff = effect.calls;
    effect.SetEnabled(true);
    EXPECT_EQ(image.Vertices()[0].Color, (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(effect.calls, callsWhileOff + 1);
}

TEST_F(MeshEffectTest, EffectsRunBeforeTheModifier) {
    auto& effect = image.GetGameObject().AddComponent<TintEffect>();
    effect.Tint = engine::Color(0.5f, 0.5f, 0.5f, 1);
    image.SetMeshModifier([](std::vector<engine::UIVertex>& vertices) {
        for (auto& vertex : vertices)
            vertex.Color.a = 10;
    });
    // White times 0.5 is 127.5, rounded to 128; the modifier then sets alpha to 10 and leaves the
    // other channels as the effect made them.
    EXPECT_EQ(image.Vertices()[2].Color, (engine::Color32{128, 128, 128, 10}));
}

}  // namespace
