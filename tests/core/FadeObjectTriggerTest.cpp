/*
 * Checks a trigger volume that fades scenery while the player is inside and restores it
 * afterwards. The fixture builds a wall and a roof, hands them to the fader and runs one frame so
 * that the fader stores their materials and colours. Tests then either move a body through the
 * volume or call the enter and exit handlers directly, and compare the materials' colours and
 * drawing modes.
 */
#include "core/FadeObjectTrigger.h"

#include "FadeDrawingExpectations.h"
#include "SceneHelperWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::FadeObjectTrigger;

const engine::Color kWall{1, 0, 0, 1};
// The roof is already slightly see-through, so a fade-in that restored full opacity instead of the
// stored alpha would be noticed.
const engine::Color kRoof{0, 0.5f, 0, 0.8f};
// The fader's own default target; no test sets it, so the two must be kept equal.
const engine::Color kTransparent{1, 1, 1, 0.25f};

class FadeObjectTriggerTest : public SceneHelperWorld {
protected:
    FadeObjectTriggerTest() {
        // Inactive while ObjectsToFade is filled, because the fader takes its materials and
        // original colours from that list when it starts.
        volume.SetActive(false);
        fader = &volume.AddComponent<FadeObjectTrigger>();
        // A braced list is evaluated from left to right, so the wall becomes renderer 0 and the
        // roof renderer 1, the indices used throughout the tests.
        fader->ObjectsToFade = {&MakeRenderer("Wall", kWall), &MakeRenderer("Roof", kRoof)};
        volume.SetActive(true);
        RunFor(kFrame);
    }
    engine::MeshRenderer& MakeRenderer(const std::string& name, const engine::Color& color) {
        auto material = std::make_shared<engine::Material>("Standard", name);
        material->SetMainColor(color);
        auto& renderer = world.CreateGameObject(name).AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderers.push_back(&renderer);
        return renderer;
    }
    engine::Material& MaterialOf(int i) { return *renderers[static_cast<std::size_t>(i)]->GetMaterial(); }
    void ExpectColor(int i, const engine::Color& expected) {
        const engine::Color actual = MaterialOf(i).MainColor();
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], 1e-5f) << "renderer " << i << " channel " << c;
    }
    void ExpectTransparentDrawing(int i, bool transparent) { ExpectFadeDrawing(MaterialOf(i), transparent); }

    // Initialised before the constructor body runs, which is why the body can already use it.
    engine::GameObject& volume = MakeTrigger("Roof Fader", {0, 1, 0});
    FadeObjectTrigger* fader = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
};

TEST_F(FadeObjectTriggerTest, StartStoresEveryMaterialAndItsColour) {
    ASSERT_EQ(fader->Materials.size(), 2u);
    EXPECT_EQ(fader->OriginalColors, (std::vector<engine::Color>{kWall, kRoof}));
    EXPECT_EQ(fader->Transparent, kTransparent);
    EXPECT_NEAR(fader->WaitTime, 0.5f / 30, 1e-7f);
    EXPECT_TRUE(renderers[0]->HasOwnMaterial()) << "the renderers' own copies are faded";
}

TEST_F(FadeObjectTriggerTest, ThePlayerMakesBothRenderersTransparentAndBackToTheirOwnColours) {
    engine::GameObject& player = MakeBody("Player", {5, 1, 0}, true);
    RunFor(0.1f);
    player.GetTransform().SetPosition({0, 1, 0});
    // A single frame is enough to see the drawing mode change: it switches at the start of the
    // fade-out, since a lower alpha would not show in opaque drawing.
    RunFor(kFrame);
    ExpectTransparentDrawing(0, true);
    ExpectTransparentDrawing(1, true);
    EXPECT_TRUE(fader->EnteringPlayer);
    RunFor(1);
    ExpectColor(0, kTransparent);
    ExpectColor(1, kTransparent);

    player.GetTransform().SetPosition({5, 1, 0});
    // Long enough for the whole fade-in, after which both the stored colours and opaque drawing
    // must be back.
    RunFor(1);
    ExpectColor(0, kWall);
    ExpectColor(1, kRoof);
    ExpectTransparentDrawing(0, false);
    ExpectTransparentDrawing(1, false);
}

TEST_F(FadeObjectTriggerTest, EachStepMovesAFixedShareOfTheWay) {
    engine::GameObject& player = MakeBody("Player", {0, 1, 0}, true);
    auto& collider = *player.GetComponent<engine::SphereCollider>();
    // Called directly so that the very first step can be read with no frame in between. For the
    // wall, 5% of the way takes green from 0 to 0.05 and alpha from 1 to 0.9625.
    fader->OnTriggerEntered(collider);
    ExpectColor(0, engine::LerpColor(kWall, kTransparent, 0.05f));
    // Halfway through the fade-out the player leaves: the fade-in starts at its own first step.
    RunFor(0.1f);
    fader->OnTriggerExited(collider);
    // The fade-in is measured from the fully transparent colour, not from the colour reached so
    // far: the wall's alpha is 0.25 + 0.05 * 0.75 = 0.2875.
    ExpectColor(0, engine::LerpColor(kTransparent, kWall, 0.05f));
    ExpectColor(1, engine::LerpColor(kTransparent, kRoof, 0.05f));
}

TEST_F(FadeObjectTriggerTest, OtherCollidersChangeNothing) {
    engine::GameObject& enemy = MakeBody("Ghoul", {5, 1, 0}, false);
    RunFor(0.1f);
    // The same spot that sets off the fade for the player, so only the kind of body differs.
    enemy.GetTransform().SetPosition({0, 1, 0});
    RunFor(1);
    ExpectColor(0, kWall);
    ExpectTransparentDrawing(0, false);
    EXPECT_FALSE(fader->EnteringPlayer);
}

TEST_F(FadeObjectTriggerTest, NothingToFadeIsHarmless) {
    // Placed ten units away from the fixture's volume so that the two faders do not mix. Its list
    // of objects stays empty.
    engine::GameObject& empty = MakeTrigger("Empty Fader", {10, 1, 0});
    empty.SetActive(false);
    auto& lonely = empty.AddComponent<FadeObjectTrigger>();
    lonely.FadeFps = 0;
    empty.SetActive(true);
    RunFor(kFrame);
    engine::GameObject& player = MakeBody("Player", {10, 1, 0}, true);
    auto& collider = *player.GetComponent<engine::SphereCollider>();
    lonely.OnTriggerEntered(collider);
    lonely.OnTriggerExited(collider);
    RunFor(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "FadeObjectTrigger on Empty Fader has FadeFps 0; it must be positive. Using 30"),
              1u);
    // The fallback rate gives the same wait, about 0.0167 s, as the fixture's fader with its
    // untouched rate.
    EXPECT_NEAR(lonely.WaitTime, 0.5f / 30, 1e-7f);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
