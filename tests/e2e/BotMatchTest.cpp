// Whole matches played by the headless bot, seeded, bounded in game minutes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BackendProcess.h"
#include "GameProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

// What follows the prefix on each line of the output that contains it.
std::vector<std::string> LinesAfter(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (std::size_t at = line.find(prefix); at != std::string::npos)
            lines.push_back(line.substr(at + prefix.size()));
    return lines;
}

std::vector<std::string> SummaryLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const std::string& line : LinesAfter(output, "summary: "))
        lines.push_back(line);
    return lines;
}

// The "<name> N" entry of a "Player statistics: " line; 0 when absent.
int Statistic(const std::string& statistics, const std::string& name) {
    // The trailing blank and the check before the match make sure that a whole name is found. In
    // "BasicZombiesKilled 4 ZombiesKilled 9" the first match for ZombiesKilled follows a "c" and
    // is skipped, so the answer is 9.
    const std::string key = name + " ";
    for (std::size_t at = statistics.find(key); at != std::string::npos; at = statistics.find(key, at + 1)) {
        if (at == 0 || statistics[at - 1] == ' ')
            return std::stoi(statistics.substr(at + key.size()));
    }
    return 0;
}

// The messages of the run's error log lines.
std::vector<std::string> Errors(const std::string& output) {
    return LinesAfter(output, "[error] ");
}

// Kills as the summary counts them: enemies and bosses.
int Kills(const std::string& statistics) {
    return Statistic(statistics, "ZombiesKilled") + Statistic(statistics, "BossesKilled");
}

// The summary stays null when the run printed no summary line.
struct BotRun {
    e2e::GameRun run;
    nlohmann::json summary;
};

class BotMatchTest : public ::testing::Test {
protected:
    // A bot match in a fresh data directory; the summary is the one summary line, parsed.
    BotRun Play(const std::string& arguments) {
        // The directory lasts only for this one run. A test that plays twice over the same data
        // keeps its own directory and calls PlayIn.
        engine::testing::TempDirectory data;
        return PlayIn(data, arguments);
    }
    BotRun PlayIn(const engine::testing::TempDirectory& data, const std::string& arguments) {
        BotRun bot{e2e::RunGame("--headless --bot --data-dir " + data.Path().string() + " " + arguments), {}};
        std::vector<std::string> lines = SummaryLines(bot.run.output);
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value. The
        // emptiness check below therefore still has to guard front().
        EXPECT_EQ(lines.size(), 1u) << bot.run.output;
        // Parsing without exceptions turns a malformed line into a discarded value, so the
        // caller's checks fail instead of the parser throwing.
        if (!lines.empty())
            bot.summary = nlohmann::json::parse(lines.front(), nullptr, false);
        return bot;
    }
};

TEST_F(BotMatchTest, ClassicEndlessOnGrapevineReachesTheThirdRoundWithKills) {
    BotRun bot = Play("--seed 7 --level Grapevine --difficulty Classic --mode endless --max-minutes 6");
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.output;
    const nlohmann::json& s = bot.summary;
    EXPECT_EQ(s["level"], "Grapevine");
    EXPECT_EQ(s["difficulty"], "Classic");
    EXPECT_EQ(s["mode"], "endless");
    EXPECT_EQ(s["seed"], 7);
    // Within six game minutes the bot may die or reach the limit, and both are proper endings.
    EXPECT_TRUE(s["result"] == "defeat" || s["result"] == "stopped") << s.dump();
    EXPECT_GE(s["rounds"].get<int>(), 3) << s.dump();
    EXPECT_GT(s["kills"].get<int>(), 0) << s.dump();
    EXPECT_GT(s["score"].get<int>(), 0) << s.dump();
    EXPECT_GT(s["damage_done"].get<int>(), 0) << s.dump();
    // A loose lower bound that leaves room for shots killing several enemies: 23 kills ask for at
    // least 4 shots, as the division drops the remainder.
    EXPECT_GE(s["shots"].get<int>(), s["kills"].get<int>() / 5) << s.dump();
    EXPECT_GT(s["max_alive"].get<int>(), 0) << s.dump();
}

TEST_F(BotMatchTest, TimeTrialEndsInVictoryWhenTheClockRunsOutOrInDefeat) {
    BotRun bot = Play("--seed 11 --mode timetrial --max-minutes 6");
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.output;
    const nlohmann::json& s = bot.summary;
    EXPECT_EQ(s["mode"], "timetrial");
    // "stopped" is not accepted here, so the match has to end by itself before the six-minute
    // limit.
    EXPECT_TRUE(s["result"] == "victory" || s["result"] == "defeat") << s.dump();
    if (s["result"] == "victory") {
        EXPECT_NE(bot.run.output.find("Ending match from time limited out of time"), std::string::npos);
    }
    const std::string title = s["result"] == "victory" ? "Victory!" : "Game Over";
    // The first check allows one end screen in the whole run, the second ties its title to the
    // result.
    EXPECT_EQ(LinesAfter(bot.run.output, "Bot: end-of-match screen shows ").size(), 1u) << bot.run.output;
    EXPECT_NE(bot.run.output.find("Bot: end-of-match screen shows \"" + title + "\""), std::string::npos);
    EXPECT_GE(s["rounds"].get<int>(), 1) << s.dump();
}

TEST_F(BotMatchTest, ASecondRunOverTheSameDataLogsIntoTheSameAccountAndSeesTheUploadedMatch) {
    engine::testing::TempDirectory data;
    // The runs share the directory but not the seed, so what carries over comes from the saved
    // data and not from an identical match.
    BotRun first = PlayIn(data, "--seed 11 --mode timetrial --max-minutes 6");
    BotRun second = PlayIn(data, "--seed 12 --mode timetrial --max-minutes 6");
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;

    const auto firstIds = LinesAfter(first.run.output, "Headless session logged in as ");
    const auto secondIds = LinesAfter(second.run.output, "Headless session logged in as ");
    ASSERT_EQ(firstIds.size(), 1u);
    // Comparing the whole lists also proves that the second run logged in exactly once.
    EXPECT_EQ(secondIds, firstIds);

    ASSERT_EQ(LinesAfter(first.run.output, "Match upload: Rewards").size(), 1u) << first.run.output;
    // Each run reads the statistics after logging in and again after its upload.
    const auto firstStats = LinesAfter(first.run.output, "Player statistics: ");
    const auto secondStats = LinesAfter(second.run.output, "Player statistics: ");
    ASSERT_EQ(firstStats.size(), 2u) << first.run.output;
    ASSERT_EQ(secondStats.size(), 2u) << second.run.output;
    // The totals have to build up. If the runs killed 30 and 20, the four readings are 0, 30, 30
    // and 50. The third is compared as a whole line, so every statistic on it must carry over, not
    // only the kills.
    EXPECT_EQ(Kills(firstStats.front()), 0) << firstStats.front();
    EXPECT_EQ(Kills(firstStats.back()), first.summary["kills"].get<int>()) << firstStats.back();
    EXPECT_EQ(secondStats.front(), firstStats.back());
    EXPECT_EQ(Kills(secondStats.back()),
              first.summary["kills"].get<int>() + second.summary["kills"].get<int>())
        << secondStats.back();
}

// A defeat: the extra life is declined (the headless game has no video to show), the end-of-match
// screen comes up, uploads the match, and the run ends with the upload's answer.
TEST_F(BotMatchTest, ADefeatBringsUpTheEndScreenWhichUploadsTheMatch) {
    BotRun bot = Play("--seed 5 --level Grapevine --difficulty Nightmare --mode endless --max-minutes 8");
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.output;
    // The seed is chosen to lose, and what follows makes sense only after a defeat, so the test
    // stops here otherwise.
    ASSERT_EQ(bot.summary["result"], "defeat") << bot.summary.dump();
    const std::string& out = bot.run.output;
    const std::size_t declined = out.find("Bot: declines the extra life (no video to watch)");
    const std::size_t shown = out.find("Bot: end-of-match screen shows \"Game Over\"");
    const std::size_t uploaded = out.find("Match upload: Rewards");
    // These checks have to come before the order is compared: npos is the largest value, so a
    // missing upload line would otherwise pass as the last one.
    ASSERT_NE(declined, std::string::npos) << out;
    ASSERT_NE(shown, std::string::npos) << out;
    ASSERT_NE(uploaded, std::string::npos) << out;
    // Positions in the output stand for the order of events: declined, then shown, then uploaded.
    EXPECT_LT(declined, shown);
    EXPECT_LT(shown, uploaded);
    EXPECT_EQ(LinesAfter(out, "Match upload: ").size(), 1u) << out;
    EXPECT_EQ(LinesAfter(out, "Player statistics: ").size(), 2u) << out;
    EXPECT_TRUE(Errors(out).empty()) << out;
}

// Each arena plays the same recipe: seeded Nightmare matches (bosses every third round) reach the
// first boss round with its boss in the arena, and nothing on the way logs an error.
class ArenaBossRoundTest : public BotMatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaBossRoundTest, ReachesTheFirstBossRoundWithoutAnError) {
    // The level option comes last so that the parameter can be appended as its value.
    BotRun bot = Play(std::string("--seed 7 --difficulty Nightmare --mode endless --max-minutes 5 --level ") +
                      GetParam());
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.output;
    const nlohmann::json& s = bot.summary;
    EXPECT_EQ(s["level"], GetParam());
    // Three rounds are the least that include a boss round.
    EXPECT_GE(s["rounds"].get<int>(), 3) << s.dump();
    EXPECT_GE(s["bosses"].get<int>(), 1) << s.dump();
    EXPECT_GT(s["kills"].get<int>(), 0) << s.dump();
    // Compared with an empty list, not just tested for emptiness, so a failure prints the errors
    // themselves.
    EXPECT_EQ(Errors(bot.run.output), std::vector<std::string>{}) << s.dump();
}

// Each name becomes a test of its own, and a further arena needs only its level name here.
INSTANTIATE_TEST_SUITE_P(Arenas, ArenaBossRoundTest,
                         ::testing::Values("Grapevine", "NewYorkCity", "Chicago"));

TEST_F(BotMatchTest, TheSameSeedPlaysTheSameMatch) {
    const std::string arguments = "--seed 23 --max-minutes 2";
    // Each call gets a fresh data directory, so nothing saved by the first run can influence the
    // second.
    BotRun first = Play(arguments);
    BotRun second = Play(arguments);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;
    // Real elapsed time differs between runs even when the match is the same.
    first.summary.erase("wall_seconds");
    second.summary.erase("wall_seconds");
    EXPECT_EQ(first.summary, second.summary);
    // Two matches in which nothing happened would be equal as well, so some kills are required.
    EXPECT_GT(first.summary["kills"].get<int>(), 0) << first.summary.dump();
}

TEST_F(BotMatchTest, WritesTheSummaryFileAsPrinted) {
    engine::testing::TempDirectory out;
    const std::filesystem::path file = out / "summary.json";
    // 0.2 minutes are 12 game seconds, and the run is expected to end at that limit as "stopped".
    BotRun bot = Play("--seed 3 --max-minutes 0.2 --summary-json " + file.string());
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.output;
    EXPECT_EQ(bot.summary["result"], "stopped");
    // Both sides are parsed first, so differences in spacing don't count.
    EXPECT_EQ(nlohmann::json::parse(engine::testing::ReadText(file), nullptr, false), bot.summary);
}

TEST_F(BotMatchTest, RefusesWhatItCannotPlay) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--level Atlantis", "Unknown level \"Atlantis\"; the levels are: "},
        {"--difficulty Easy", "--difficulty"},
        {"--mode arcade", "--mode"},
        {"--max-minutes -1", "--max-minutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        engine::testing::TempDirectory data;
        // Calls RunGame directly, because PlayIn expects a summary line and a refused run must not
        // print one.
        e2e::GameRun run = e2e::RunGame(std::string("--headless --bot --data-dir ") + data.Path().string() +
                                        " " + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_TRUE(SummaryLines(run.output).empty()) << run.output;
    }
}

TEST_F(BotMatchTest, AnUnwritableSummaryFileFailsTheRunAfterPrinting) {
    // Play still expects its one summary line, which shows that the summary was printed although
    // writing the file failed.
    BotRun bot = Play("--seed 3 --max-minutes 0.1 --summary-json /nonexistent-folder/summary.json");
    EXPECT_EQ(bot.run.exitCode, 1);
    EXPECT_NE(bot.run.output.find("Cannot write the summary to /nonexistent-folder/summary.json"),
              std::string::npos)
        << bot.run.output;
}

TEST_F(BotMatchTest, LogsInToTheBackendItIsGiven) {
    // Declared before the backend so that it is destroyed after it: the server has stopped by the
    // time its database folder goes.
    engine::testing::TempDirectory server;
    e2e::BackendProcess backend(server / "backend.db");
    ASSERT_FALSE(backend.Url().empty()) << "the backend did not come up";
    BotRun bot = Play("--seed 3 --max-minutes 0.1 --backend " + backend.Url());
    EXPECT_EQ(bot.run.exitCode, 0) << bot.run.output;
    EXPECT_NE(bot.run.output.find("Headless session logged in as "), std::string::npos) << bot.run.output;
}

TEST_F(BotMatchTest, AnUnreachableBackendFailsTheRunYetTheMatchIsPlayed) {
    // Nothing is expected to listen on port 1, so the login fails. The match is still played and
    // summarised, and only the exit code reports the failure.
    BotRun bot = Play("--seed 3 --max-minutes 0.1 --backend http://127.0.0.1:1");
    EXPECT_EQ(bot.run.exitCode, 1);
    EXPECT_NE(bot.run.output.find("Bot: playing offline"), std::string::npos) << bot.run.output;
    EXPECT_GT(bot.summary["frames"].get<int>(), 0);
}

TEST_F(BotMatchTest, BotNeedsHeadless) {
    // The frame limit keeps the run short should it start in spite of the missing option.
    e2e::GameRun run = e2e::RunGame("--bot --max-frames 1");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace
