// Cost of one engine frame with many components, delayed calls and routines that have nothing to do.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Idle : public engine::Component {
protected:
    // Keeps the override from being an empty body, so the per-component call remains something to
    // measure.
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

class Waiter : public engine::Component {
public:
    // At 0.02 s a step, 1e6 s would take 50 million steps, so the routine stays suspended
    // throughout the measurement.
    engine::Routine WaitLong() { co_await engine::wait::Seconds{1e6f}; }
};

void BM_IdleComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("idle").AddComponent<Idle>();
    // One step runs before the timing, so that work done only on the first frame after creation
    // does not weigh on the average.
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PendingDelayedCalls(benchmark::State& state) {
    engine::World world;
    auto& object = world.CreateGameObject("caller");
    auto& caller = object.AddComponent<Idle>();
    // The delay is far beyond the simulated time, so the empty callback never becomes due and the
    // loop measures pending calls only.
    for (int i = 0; i < state.range(0); ++i) caller.Invoke("Later", 1e6f, [] {});
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " pending calls");
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
    engine::World world;
    auto& waiter = world.CreateGameObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) waiter.StartRoutine(waiter.WaitLong());
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " waiting routines");
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
