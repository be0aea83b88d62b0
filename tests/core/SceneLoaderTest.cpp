/*
 * Writes a scene registry and two scenes to a temporary directory, loads the one that holds a
 * SceneLoader and steps the world until the level chosen in the game state should be active.
 */
#include "core/SceneLoader.h"

#include "GameStateFixture.h"
#include "core/CoreRuntimeTypes.h"
#include "engine/core/World.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class SceneLoaderTest : public GameStateFixture {};

TEST_F(SceneLoaderTest, ReloadsTheSelectedLevel) {
    // Scene files name components by type, so the types have to be registered before ResetLevel is
    // built.
    RegisterCoreRuntimeTypes();
    engine::testing::TempDirectory assets;
    std::filesystem::create_directories(assets.Path() / "scenes");
    engine::testing::WriteText(assets / "scenes/index.json", R"({"scenes": ["ResetLevel", "Graveyard"]})");
    engine::testing::WriteText(
        assets / "scenes/ResetLevel.json",
        R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
    engine::testing::WriteText(assets / "scenes/Graveyard.json", R"({"objects": [{"name": "Level Root"}]})");
    engine::World world(engine::WorldConfig{assets.Path()});
    ASSERT_TRUE(world.Scenes().LoadRegistry());
    // Set before the loading scene starts, since the scene file itself gives the loader no level
    // to go to.
    Game().Level = "Graveyard";
    world.Scenes().LoadScene("ResetLevel");
    for (int frame = 0; frame < 4; ++frame)
        world.Step(0.02f);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Graveyard");
    EXPECT_NE(world.FindGameObject("Level Root"), nullptr);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
