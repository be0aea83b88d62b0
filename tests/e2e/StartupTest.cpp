/*
 * Each test starts the game as a child process and judges it by exit code, captured text and, for
 * the first test, the preferences file it leaves behind. The two runs of the first test share one
 * temporary data directory, so the second run finds what the first one saved.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(StartupTest, FirstRunShowsTheTutorialAndLaterRunsGoToTheMenu) {
    engine::testing::TempDirectory data;
    const std::string arguments = "--headless --max-frames 150 --data-dir " + data.Path().string();

    e2e::GameRun first = e2e::RunGame(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Scene active: Tutorial"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("in scene MainMenu"), std::string::npos) << first.output;
    EXPECT_EQ(engine::Preferences(data / "preferences.json").GetInt("ApplicationRuns"), 1);

    // The same arguments mean the same data directory, so the saved run count goes from 1 to 2.
    e2e::GameRun second = e2e::RunGame(arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Scene active: Tutorial"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Scene active: MainMenu"), std::string::npos) << second.output;
    EXPECT_EQ(engine::Preferences(data / "preferences.json").GetInt("ApplicationRuns"), 2);
}

TEST(StartupTest, WithoutHeadlessAndNoDisplayItSaysHowToRun) {
    e2e::GameRun run = e2e::RunGame("--max-frames 1");
    // The skip comes after the run, so the game is started even where a display exists and just
    // the expectations are left out.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("Run with --headless"), std::string::npos) << run.output;
}

}  // namespace
