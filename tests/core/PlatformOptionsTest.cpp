/*
 * Applies PlatformOptions to a world and reads the effect from the screen, the terrain, the
 * post-processing layer and the application's frame rate. ApplyTo takes the terrain and the layer
 * as pointers, and passing null for both leaves just the screen and frame rate parts to observe.
 * The last test fills the options from structured data by way of their static type instead of
 * setting fields.
 */
#include "core/PlatformOptions.h"

#include "RuntimeFixture.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class PlatformOptionsTest : public RuntimeFixture {
protected:
    // Must be in the world before ApplyTo runs. The size given here is the native one that the
    // forced resolution is measured against.
    engine::Screen& screen = world.AddSystem<engine::Screen>(engine::Resolution{1920, 1080, 60});
};

TEST_F(PlatformOptionsTest, ForcedResolutionIsEightTenthsOfTheNativeOneEveryTime) {
    Utility::PlatformOptions options;
    options.ForceResolution = true;
    // Applying repeatedly must not shrink the screen further: 1920 * 0.8 = 1536 and 1080 * 0.8 =
    // 864 each time, whereas scaling the current width would give about 1228 on the second pass.
    // The counter doubles as the expected number of log lines.
    for (int applied = 1; applied <= 3; ++applied) {
        SCOPED_TRACE(applied);
        options.ApplyTo(world, nullptr, nullptr);
        EXPECT_EQ(screen.Width(), 1536);
        EXPECT_EQ(screen.Height(), 864);
        EXPECT_TRUE(screen.FullScreen());
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Set resolution to: 1536x864"),
                  static_cast<std::size_t>(applied));
    }
}

TEST_F(PlatformOptionsTest, ResolutionIsLeftAloneUnlessForced) {
    // Neither the native size nor eight tenths of it, so a change in either direction would be
    // noticed.
    screen.SetResolution(1280, 720, false);
    Utility::PlatformOptions options;
    options.ApplyTo(world, nullptr, nullptr);
    EXPECT_EQ(screen.CurrentResolution(), (engine::Resolution{1280, 720, 60}));
    EXPECT_FALSE(log.CountContaining(engine::LogLevel::Info, "Set resolution"));
}

TEST_F(PlatformOptionsTest, TunesTerrainAndPostProcessing) {
    auto& terrain = world.CreateGameObject("Terrain").AddComponent<engine::Terrain>();
    auto& post = world.CreateGameObject("Camera").AddComponent<engine::PostProcessLayer>();
    Utility::PlatformOptions options;
    // Filled by position: density, detail distance, tree distance, billboard distance. All four
    // differ, so a swapped pair would fail below.
    options.TerrainOptions = {0.25f, 20, 40, 10};
    options.PostOptions.AntialiasingMode = engine::AntialiasingMode::FastApproximate;
    options.ApplyTo(world, &terrain, &post);
    EXPECT_FLOAT_EQ(terrain.DetailObjectDensity, 0.25f);
    EXPECT_FLOAT_EQ(terrain.DetailObjectDistance, 20);
    EXPECT_FLOAT_EQ(terrain.TreeDistance, 40);
    EXPECT_FLOAT_EQ(terrain.TreeBillboardDistance, 10);
    EXPECT_EQ(post.Antialiasing, engine::AntialiasingMode::FastApproximate);
}

TEST_F(PlatformOptionsTest, FrameRateFollowsTheHighFrameRateSetting) {
    for (const auto& [highFps, expected] : {std::pair{true, 60}, std::pair{false, 30}}) {
        SCOPED_TRACE(highFps);
        Game().IsHighFpsMode = highFps;
        // Default options are enough, since the rate follows the game variable and not a field of
        // the options.
        Utility::PlatformOptions{}.ApplyTo(world, nullptr, nullptr);
        EXPECT_EQ(engine::Application::Of(world).TargetFrameRate(), expected);
    }
}

TEST_F(PlatformOptionsTest, ReadsFromDesignerData) {
    Utility::PlatformOptions options;
    engine::ReadContext context("test");
    // Enum values are given by name. A failed read ends the test here, as the checks below would
    // only see defaults.
    ASSERT_TRUE(
        Utility::PlatformOptions::StaticType().Read(&options,
                                                    {{"Platform", "Handheld"},
                                                     {"ForceResolution", true},
                                                     {"TerrainOptions", {{"TreeDistance", 12}}},
                                                     {"PostOptions", {{"AntialiasingMode", "Subpixel"}}}},
                                                    context));
    EXPECT_EQ(options.Platform, engine::DeviceType::Handheld);
    EXPECT_TRUE(options.ForceResolution);
    EXPECT_FLOAT_EQ(options.TerrainOptions.TreeDistance, 12);
    // Not in the data above: a nested object that names only some fields leaves the others at
    // their defaults.
    EXPECT_FLOAT_EQ(options.TerrainOptions.DetailFadeDistance, 35);
    EXPECT_EQ(options.PostOptions.AntialiasingMode, engine::AntialiasingMode::Subpixel);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
