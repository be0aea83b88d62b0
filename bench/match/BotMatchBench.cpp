// How many times faster than real time a seeded Classic bot match on Grapevine simulates: the whole
// bot run of the game (level load, navigation build, the match) for a bounded number of game minutes,
// in process. Counter x_realtime = game seconds / real seconds (target at least 50); rounds and kills
// show how far the match went.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/dunmarch/AppOptions.h"
#include "app/dunmarch/GameApp.h"
#include "engine/base/Log.h"
#include "tests/support/TempDirectory.h"

namespace bench_match {
namespace {

void BM_ClassicBotMatch(benchmark::State& state) {
    engine::testing::TempDirectory data;
    dunmarch_app::AppOptions options;
    options.headless = true;
    options.bot = true;
    options.dataDirectory = data.Path();
    options.assetDirectory = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";
    options.seed = 1;
    options.match.seed = 1;
    options.match.maxMinutes = static_cast<double>(state.range(0));
    options.match.summaryFile = data / "summary.json";
    engine::Log::SetConsoleEnabled(false);
    nlohmann::json summary;
    for (auto _ : state) {
        // The run prints its summary line; keep it out of the benchmark's table.
        std::ostringstream swallowed;
        std::streambuf* previous = std::cout.rdbuf(swallowed.rdbuf());
        dunmarch_app::GameApp(options).Run();
        std::cout.rdbuf(previous);
        summary = nlohmann::json::parse(engine::testing::ReadText(data / "summary.json"), nullptr, false);
        state.SetIterationTime(summary.value("wall_seconds", 0.0));
    }
    const double wall = summary.value("wall_seconds", 0.0);
    state.counters["x_realtime"] = wall > 0 ? summary.value("sim_seconds", 0.0) / wall : 0;
    state.counters["rounds"] = summary.value("rounds", 0);
    state.counters["kills"] = summary.value("kills", 0);
    state.counters["max_alive"] = summary.value("max_alive", 0);
}

// Game minutes.
BENCHMARK(BM_ClassicBotMatch)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench_match
