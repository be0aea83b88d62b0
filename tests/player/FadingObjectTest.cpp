// What a fadable object collects when it starts, and its identity by position.
#include "player/FadingObject.h"

#include <gtest/gtest.h>

#include "tests/player/FadeViewWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::FadingObject;

// Places blockers in the fixture's world, puts a FadingObject on them and steps a frame so that it
// starts, then reads what it collected. An empty renderer list makes it gather the active
// renderers of its own tree, while a list filled beforehand is kept. Two such objects are also
// compared by the position each had when it started.
class FadingObjectTest : public FadeViewWorld {};

TEST_F(FadingObjectTest, WithoutRenderersItTakesTheActiveOnesOfItsTree) {
    engine::GameObject& house = MakeBlocker("House", {2, 0, 3}, {2, 2, 2}, false, "ViewBlocker", 0.9f);
    engine::GameObject& roof = world.CreateGameObject("Roof", &house.GetTransform());
    auto& roofRenderer = roof.AddComponent<engine::MeshRenderer>();
    roofRenderer.SetSharedMaterials({std::make_shared<engine::Material>("Standard", "Tiles"),
                                     std::make_shared<engine::Material>("Standard", "Ridge")});
    engine::GameObject& hidden = world.CreateGameObject("Hidden", &house.GetTransform());
    hidden.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
    hidden.SetActive(false);
    // Added after the whole tree stands, because the list is gathered when the component starts in
    // the next step.
    auto& fading = house.AddComponent<FadingObject>();
    StepFrames(1);

    EXPECT_EQ(fading.Position, engine::Vec3(2, 0, 3));
    ASSERT_EQ(fading.Renderers.size(), 2u) << "the inactive child's renderer is left out";
    // One material from the house plus two from the roof makes 3, the object's own before its
    // child's. The hidden child's material would have made it 4.
    ASSERT_EQ(fading.Materials.size(), 3u);
    EXPECT_EQ(fading.MaterialAt(0)->Name(), "House (Instance)");
    EXPECT_EQ(fading.MaterialAt(1)->Name(), "Tiles (Instance)");
    EXPECT_EQ(fading.MaterialAt(2)->Name(), "Ridge (Instance)");
    EXPECT_FLOAT_EQ(fading.InitialAlpha, 0.9f);
    EXPECT_TRUE(roofRenderer.HasOwnMaterial(1)) << "its own instances fade, not the shared materials";
}

TEST_F(FadingObjectTest, RenderersSetInTheSceneAreKept) {
    engine::GameObject& wall = MakeBlocker("Wall", {0, 0, 0}, {1, 1, 1}, false);
    engine::GameObject& sign = MakeBlocker("Sign", {0, 1, 0}, {1, 1, 1}, false);
    auto& fading = wall.AddComponent<FadingObject>();
    // Must be set before the first step. If the component gathered for itself, the wall's own
    // material would show up here instead of the sign's.
    fading.Renderers = {sign.GetComponent<engine::MeshRenderer>()};
    StepFrames(1);
    ASSERT_EQ(fading.Materials.size(), 1u);
    EXPECT_EQ(fading.MaterialAt(0)->Name(), "Sign (Instance)");
}

TEST_F(FadingObjectTest, ObjectsAreEqualExactlyWhenTheirStartPositionsAre) {
    struct Case {
        const char* name;
        engine::Vec3 other;
        bool equal;
    };
    const Case cases[] = {
        {"same position", {1, 2, 3}, true},
        {"a hair apart", {1, 2, 3.0001f}, false},
        {"elsewhere", {-1, 2, 3}, false},
    };
    auto& first = *MakeBlocker("First", {1, 2, 3}, {1, 1, 1}).GetComponent<FadingObject>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& second = *MakeBlocker("Second", c.other, {1, 1, 1}).GetComponent<FadingObject>();
        // The first object starts in the first pass of the loop. Later passes start the newly made
        // second one.
        StepFrames(1);
        EXPECT_EQ(first.Equals(second), c.equal);
        // Hashes are compared for equal objects alone, since unequal ones may still share a hash.
        if (c.equal) {
            EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
        }
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
