/*
 * Activates a customizer and checks which entry of its Options reaches the terrain and the target
 * frame rate. The device type and the fields have to be set first, because the work happens while
 * the object is being switched on; the results are read straight after, without stepping a frame.
 */
#include "core/PlatformGraphicsCustomizer.h"

#include "RuntimeFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class PlatformGraphicsCustomizerTest : public RuntimeFixture {
protected:
    static Utility::PlatformOptions For(engine::DeviceType device, float treeDistance) {
        Utility::PlatformOptions options;
        options.Platform = device;
        options.TerrainOptions.TreeDistance = treeDistance;
        return options;
    }

    engine::Terrain& terrain = world.CreateGameObject("Terrain").AddComponent<engine::Terrain>();
};

TEST_F(PlatformGraphicsCustomizerTest, AppliesTheFirstEntryOfTheDevice) {
    engine::Application::Of(world).SetDeviceType(engine::DeviceType::Handheld);
    auto& customizer = Prepare<Utility::PlatformGraphicsCustomizer>("Graphics");
    customizer.terrain = &terrain;
    // Two entries match the handheld device. The one with 60 stands first, so 70 must not show up,
    // and neither must the desktop's 500.
    customizer.Options = {For(engine::DeviceType::Desktop, 500), For(engine::DeviceType::Handheld, 60),
                          For(engine::DeviceType::Handheld, 70)};
    customizer.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(terrain.TreeDistance, 60);
    EXPECT_EQ(engine::Application::Of(world).TargetFrameRate(), 30);
}

TEST_F(PlatformGraphicsCustomizerTest, WithoutAnEntryWarnsAndChangesNothing) {
    engine::Application::Of(world).SetDeviceType(engine::DeviceType::Console);
    auto& customizer = Prepare<Utility::PlatformGraphicsCustomizer>("Graphics");
    customizer.terrain = &terrain;
    // The device is a console, so this lone desktop entry must not serve as a fallback.
    customizer.Options = {For(engine::DeviceType::Desktop, 500)};
    customizer.GetGameObject().SetActive(true);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "Unable to find platform options for Console. Using whatever is in the scene by default."),
        1u);
    // Comparing with a freshly built Terrain avoids repeating its default number here.
    EXPECT_FLOAT_EQ(terrain.TreeDistance, engine::Terrain{}.TreeDistance);
    EXPECT_EQ(engine::Application::Of(world).TargetFrameRate(), engine::Application::kDefaultFrameRate);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
