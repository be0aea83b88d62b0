/*
 * Checks the screen a world holds: its default size, changes of resolution, refused sizes and the
 * sleep setting. The native resolution is fixed at creation, while the current one follows
 * SetResolution.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    engine::World world;
};

TEST_F(ScreenTest, OfAddsADefaultScreenOnce) {
    engine::Screen& screen = engine::Screen::Of(world);
    EXPECT_EQ(&engine::Screen::Of(world), &screen);
    EXPECT_EQ(screen.Width(), 1920);
    EXPECT_EQ(screen.Height(), 1080);
    EXPECT_EQ(screen.SleepTimeout(), engine::Screen::kSystemSetting);
}

TEST_F(ScreenTest, SetResolutionChangesTheSizeButNotTheNativeResolution) {
    auto& screen = world.AddSystem<engine::Screen>(engine::Resolution{1920, 1080, 60});
    std::vector<std::pair<int, int>> resized;
    screen.Resized.Subscribe([&](int w, int h) { resized.emplace_back(w, h); });
    screen.SetResolution(1536, 864, true);
    // Only width and height are passed in, so the refresh rate of 60 must carry over.
    EXPECT_EQ(screen.CurrentResolution(), (engine::Resolution{1536, 864, 60}));
    EXPECT_EQ(screen.NativeResolution(), (engine::Resolution{1920, 1080, 60}));
    // Same size, only full screen is switched off: the mode changes but no second Resized event
    // follows.
    screen.SetResolution(1536, 864, false);
    EXPECT_FALSE(screen.FullScreen());
    EXPECT_EQ(resized.size(), 1u) << "only a change of size is reported";
}

TEST_F(ScreenTest, ImpossibleSizesAreRefused) {
    struct Case {
        int width, height;
    };
    auto& screen = world.AddSystem<engine::Screen>(engine::Resolution{800, 600, 60});
    // A single bad side is enough to refuse the pair. The old size stays, and each attempt logs
    // one warning, three in all.
    for (const Case& c : {Case{0, 600}, Case{800, -1}, Case{-5, -5}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        screen.SetResolution(c.width, c.height, true);
        EXPECT_EQ(screen.Width(), 800);
        EXPECT_EQ(screen.Height(), 600);
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "refused resolution"), 3u);
    // Built without a world. The constructor cannot keep an older size as SetResolution does, so
    // it falls back to the default.
    engine::Screen broken(engine::Resolution{0, 0, 60});
    EXPECT_EQ(broken.Width(), 1920) << "an invalid native size falls back to a default";
}

TEST_F(ScreenTest, NeverSleep) {
    auto& screen = engine::Screen::Of(world);
    screen.SetSleepTimeout(engine::Screen::kNeverSleep);
    // Pins the number behind the constant, for code that passes -1 directly.
    EXPECT_EQ(screen.SleepTimeout(), -1);
}

}  // namespace
