// Cost of scheduling and completing a ParallelFor: the enemy movement pipeline schedules a few of
// these per frame over a few hundred records with batches of 10.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/jobs/ParallelFor.h"

namespace engine {
namespace {

// The argument is the number of indexes: 0 shows the fixed cost of an empty loop, 10 fills a
// single batch and 300 makes 30 batches.
void BM_ParallelForOnPool(benchmark::State& state) {
    PoolExecutor executor(ThreadPool::Shared());
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 1.0f);
    for (auto _ : state) {
        // Complete() waits inside the timed loop, so the measurement covers the whole round trip
        // and two rounds never write the same values at once.
        ParallelFor(executor, static_cast<int>(values.size()), 10, [&](int i) {
            // Each index touches only its own element, so the batches need no lock.
            values[i] = values[i] * 1.0001f + 0.5f;
        }).Complete();
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParallelForOnPool)->Arg(0)->Arg(10)->Arg(300)->Arg(10000);

void BM_ParallelForInline(benchmark::State& state) {
    InlineExecutor executor;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 1.0f);
    for (auto _ : state) {
        ParallelFor(executor, static_cast<int>(values.size()), 10,
                    [&](int i) { values[i] = values[i] * 1.0001f + 0.5f; });
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParallelForInline)->Arg(0)->Arg(10)->Arg(300)->Arg(10000);

// About a microsecond of arithmetic per index, the order of one movement record's update.
void BM_ParallelForHeavyItems(benchmark::State& state) {
    PoolExecutor pool(ThreadPool::Shared());
    InlineExecutor inlineExecutor;
    // The cast gives both branches of the conditional a common base type; two unrelated executor
    // classes would not compile.
    JobExecutor& executor = state.range(1) ? static_cast<JobExecutor&>(pool) : inlineExecutor;
    std::vector<double> values(static_cast<std::size_t>(state.range(0)), 1.0);
    for (auto _ : state) {
        ParallelFor(executor, static_cast<int>(values.size()), 10, [&](int i) {
            // Each pass needs the result of the one before, so the 100 passes cannot be reordered
            // or merged. The value settles near 0.577, where x * x = 1/3, and so never overflows.
            // Working on a local writes the shared array just once per index.
            double x = values[i];
            for (int k = 0; k < 100; ++k)
                x = std::sqrt(x * x + 1.0) * 0.5;
            values[i] = x;
        }).Complete();
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParallelForHeavyItems)
    ->ArgNames({"count", "pool"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({3000, 0})
    ->Args({3000, 1});

// Each empty job depends on the one before, so no two of a chain can run side by side and the time
// is almost pure scheduling. Completing the last handle therefore waits for all 100. The first job
// gets a default handle, which stands for no dependency.
void BM_ScheduleChain(benchmark::State& state) {
    PoolExecutor executor(ThreadPool::Shared());
    for (auto _ : state) {
        JobHandle previous;
        for (int i = 0; i < 100; ++i)
            previous = Schedule(
                executor, [] {}, previous);
        previous.Complete();
    }
    // Counts links rather than chains, so the reported rate is jobs per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ScheduleChain);

}  // namespace
}  // namespace engine
