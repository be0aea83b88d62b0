// The scene "ResetLevel": loading it plays the selected level again.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDirectory.h"

namespace levels_test {
namespace {

using QuarnSoftware::Dunmarch::Utility::Constants;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;
using QuarnSoftware::Dunmarch::Utility::PlatformServices;

class ResetLevelSceneTest : public ::testing::Test {
protected:
    // The store is installed before the game variables are reset, and TearDown undoes this in
    // reverse, so the variables are reset while the store is still in place.
    void SetUp() override {
        PlatformServices::SetPreferences(&preferences);
        GlobalGameVariables::ResetInstance();
    }
    void TearDown() override {
        GlobalGameVariables::ResetInstance();
        PlatformServices::Reset();
    }

    // Declared before the preferences, whose file path is built from it.
    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
};

TEST_F(ResetLevelSceneTest, ReloadsTheSelectedLevel) {
    for (const char* scene :
         {Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY, Constants::LEVEL_CHICAGO}) {
        SCOPED_TRACE(scene);
        // Must come before the world is built: the constructor already runs the frames that bring
        // up the reset scene, and its loader starts right after.
        GlobalGameVariables::Instance().Level = scene;
        LevelWorld level(Constants::LEVEL_RESET);
        // A failure here ends the whole test, so the remaining levels are not tried.
        ASSERT_TRUE(level.loaded);
        // The loader starts in the first frame of the scene; its load activates two frames later.
        level.Step(4);
        EXPECT_EQ(level.world.Scenes().ActiveScene().Name(), scene);
        EXPECT_NE(level.world.FindGameObject("PlayerStart"), nullptr);
        // Warnings are tolerated; an error logged at any point since this world was made fails the
        // level.
        for (const engine::LogEntry& entry : level.Problems()) {
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
        }
    }
}

}  // namespace
}  // namespace levels_test
