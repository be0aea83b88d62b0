// The bot run's stand-in for the menus and its summary.
#include "app/dunmarch/MatchRunner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BotWorld.h"
#include "core/GlobalGameVariables.h"
#include "core/Settings.h"
#include "match/RoundSpawner.h"
#include "match/hud/EndMatchController.h"
#include "player/Player.h"
#include "tests/support/TempDirectory.h"

namespace dunmarch_app::testing {
namespace {

using QuarnSoftware::Dunmarch::Model::Difficulty;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;
using QuarnSoftware::Dunmarch::Utility::Settings;

// Drives a real world by hand in the order the runner expects: Begin once, then BeforeFrame ahead
// of each step until it answers true, then Finish for the summary.
class MatchRunnerTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        ASSERT_TRUE(world.Scenes().LoadRegistry());
        // The base class has just switched the controller on. Resetting the settings afterwards
        // lets the tests see whether Begin does it itself.
        Settings::ResetInstance();
    }

    MatchSettings Selection(std::string level, Difficulty difficulty, bool timeTrial) {
        MatchSettings settings;
        settings.level = std::move(level);
        settings.difficulty = difficulty;
        settings.timeTrial = timeTrial;
        settings.dataDirectory = data.Path();
        return settings;
    }

    engine::testing::TempDirectory data;
};

TEST_F(MatchRunnerTest, WritesTheLevelSelectionAndLoadsTheLevelByEitherName) {
    struct Case {
        const char* level;
        Difficulty difficulty;
        bool timeTrial;
        const char* scene;
    };
    // The first level is given by its display name with spaces and must resolve to the scene name.
    // The second case runs in the same world on top of the first, so it also shows that every part
    // of the earlier selection is overwritten, time trial included.
    const Case cases[] = {{"New York City", Difficulty::Hard, true, "NewYorkCity"},
                          {"Chicago", Difficulty::Nightmare, false, "Chicago"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MatchRunner runner(world, *input, Selection(c.level, c.difficulty, c.timeTrial));
        ASSERT_TRUE(runner.Begin());
        const GlobalGameVariables& game = GlobalGameVariables::Instance();
        EXPECT_EQ(game.Level, c.scene);
        EXPECT_EQ(game.Difficulty, c.difficulty);
        EXPECT_EQ(game.IsTimeTrial, c.timeTrial);
        EXPECT_TRUE(Settings::Instance().IsControllerEnabled);
        // The scene need not be active when Begin returns, so up to three frames are allowed for
        // the change.
        for (int frame = 0; frame < 3 && world.Scenes().ActiveScene().Name() != c.scene; ++frame) {
            EXPECT_FALSE(runner.BeforeFrame());
            Step();
        }
        EXPECT_EQ(world.Scenes().ActiveScene().Name(), c.scene);
    }
}

TEST_F(MatchRunnerTest, AnUnknownLevelIsRefusedWithTheKnownOnesAndChangesNothing) {
    MatchRunner runner(world, *input, Selection("Atlantis", Difficulty::Hard, false));
    EXPECT_FALSE(runner.Begin());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Unknown level \"Atlantis\"; the levels are: Chicago, Grapevine, NewYorkCity"));
    // A refusal has to come before anything is written: the level, the difficulty and the
    // controller setting all keep their fresh values.
    EXPECT_EQ(GlobalGameVariables::Instance().Level, "");
    EXPECT_EQ(GlobalGameVariables::Instance().Difficulty, Difficulty::Classic);
    EXPECT_FALSE(Settings::Instance().IsControllerEnabled);
}

TEST_F(MatchRunnerTest, StopsAtTheTimeLimitAndSummarisesTheSettings) {
    MatchSettings settings = Selection("Grapevine", Difficulty::Classic, false);
    settings.maxMinutes = 0.05;  // 3 game seconds
    settings.seed = 42;
    MatchRunner runner(world, *input, settings);
    ASSERT_TRUE(runner.Begin());
    std::int64_t frames = 0;
    // Three game seconds are 180 frames; the cap of 600 ends the loop if the runner never stops,
    // and the checks below then fail.
    while (!runner.BeforeFrame() && frames < 600) {
        Step();
        ++frames;
    }
    // The frame count and the wall time are measured by the caller; the simulated time is the
    // runner's own.
    const MatchSummary summary = runner.Finish(frames, 0.5);
    EXPECT_FALSE(runner.Failed());
    EXPECT_EQ(summary.result, "stopped");
    EXPECT_EQ(summary.level, "Grapevine");
    EXPECT_EQ(summary.difficulty, "Classic");
    EXPECT_EQ(summary.mode, "endless");
    EXPECT_EQ(summary.seed, 42u);
    EXPECT_EQ(summary.frames, frames);
    // Accepts 3.0 to about 3.07 seconds, which is up to four frames over the limit.
    EXPECT_NEAR(summary.simSeconds, 3.0 + 2 * kFrame, 2 * kFrame) << "the level comes up a frame or two in";
}

// The player falls a second into the match: without a video to watch the bot says No to the extra
// life, the end-of-match screen comes up and uploads, and the run ends once that answer is in.
TEST_F(MatchRunnerTest, AfterADefeatTheRunEndsWhenTheEndScreenHasItsUploadAnswer) {
    MatchRunner runner(world, *input, Selection("Grapevine", Difficulty::Classic, false));
    ASSERT_TRUE(runner.Begin());
    std::int64_t frames = 0;
    bool ended = false;
    // The bound is the second before the defeat plus the longest the runner may wait on the end
    // screen, so a runner that never ends fails the assertion after the loop.
    for (; !ended && frames < 60 + MatchRunner::kMaxEndScreenFrames; ++frames) {
        ended = runner.BeforeFrame();
        // Sixty steps have run by now, one game second, so the level is up and the spawner and
        // player can be found.
        if (frames == 60) {
            auto* spawner = world.FindObjectOfType<QuarnSoftware::Dunmarch::RoundSpawner>();
            ASSERT_NE(spawner, nullptr);
            // Without the offer there would be nothing to decline, and the log line expected below
            // would never appear.
            ASSERT_TRUE(spawner->ShowAdForLife) << "the backend allows the offer";
            world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>()->Die();
        }
        // No step follows the runner's end, so the screen is examined in the state that made it
        // stop.
        if (!ended)
            Step();
    }
    ASSERT_TRUE(ended);
    const auto* screen = world.FindObjectOfType<QuarnSoftware::Dunmarch::UI::EndMatchController>();
    ASSERT_NE(screen, nullptr);
    // The answer stays null until the upload has been answered, so this separates an end on the
    // answer from an end on the waiting limit.
    ASSERT_NE(screen->FinalUploadAnswer(), nullptr) << "the run ended before the answer";
    EXPECT_TRUE(screen->FinalUploadAnswer()->IsSuccess);
    const MatchSummary summary = runner.Finish(frames, 0.5);
    EXPECT_EQ(summary.result, "defeat");
    EXPECT_FALSE(runner.Failed());
    EXPECT_FALSE(runner.BackendFailed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Bot: declines the extra life (no video to watch)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Bot: end-of-match screen shows \"Game Over\""));
    // Exactly one upload: a second would count the same match twice.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Match upload: Rewards"), 1u);
    // The play count starts at zero in a fresh state, so a 1 here must come from this match.
    EXPECT_EQ(GlobalGameVariables::Instance().PlayerStats.GrapevineClassicPlays, 1)
        << "the statistics are read again after the upload";
}

TEST(MatchSummaryTest, PrintsTheFieldsInOrderWithMillisecondSeconds) {
    MatchSummary summary;
    summary.level = "Grapevine";
    summary.simSeconds = 12.34567;
    summary.wallSeconds = 0.0004;
    const std::string line = SummaryLine(summary);
    // Guards the cut below: the prefix with its space is nine characters, so the rest starts at
    // the brace.
    ASSERT_EQ(line.rfind("summary: {", 0), 0u) << line;
    // The ordered type keeps the keys as they were written; the plain json type would sort them
    // and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(line.substr(9));
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"result", "level", "difficulty", "mode", "seed", "rounds", "bosses",
                                        "kills", "score", "damage_done", "damage_taken", "shots", "max_alive",
                                        "frames", "sim_seconds", "wall_seconds"}));
    // Rounded to three decimals: 12.34567 becomes 12.346, and 0.0004 is under half a millisecond
    // and becomes 0.
    EXPECT_EQ(json["sim_seconds"], 12.346);
    EXPECT_EQ(json["wall_seconds"], 0.0);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace dunmarch_app::testing
