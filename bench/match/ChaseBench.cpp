// The match's own cost per simulated frame with N enemies chasing the player, next to the bare
// navigation and physics cost of the same agents, both measured in the same run over the same number
// of frames after the same warm-up. Counters: game_ms and bare_ms per frame, logic_over_bare (the
// share the match's logic adds to the bare cost; target at most 0.5), and game_mean_m / bare_mean_m
// (the agents' mean distance to the player at the end, to see that both crowds closed in).

#include <benchmark/benchmark.h>

#include <chrono>

#include "ChaseArena.h"

namespace bench_match {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMeasuredFrames = 300;

double SecondsPerFrame(ChaseArena& arena, int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        arena.Step();
    return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

void BM_ChasingEnemies(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    double bare = 0;
    float bareDistance = 0;
    {
        ChaseArena arena(ChaseArena::Build::Bare, agents);
        arena.WarmUp();
        bare = SecondsPerFrame(arena, kMeasuredFrames);
        bareDistance = arena.MeanDistance();
    }
    ChaseArena arena(ChaseArena::Build::Game, agents);
    arena.WarmUp();
    double game = 0;
    for (auto _ : state) {
        game = SecondsPerFrame(arena, kMeasuredFrames);
        state.SetIterationTime(game);
    }
    state.counters["game_ms"] = game * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["logic_over_bare"] = bare > 0 ? game / bare - 1 : 0;
    state.counters["game_mean_m"] = arena.MeanDistance();
    state.counters["bare_mean_m"] = bareDistance;
}

BENCHMARK(BM_ChasingEnemies)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench_match
