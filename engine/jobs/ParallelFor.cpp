/*
 * Wraps a function and an index range in a shared JobState and starts it now or when its
 * dependency completes; Schedule takes the same path with a single index.
 */
#include "engine/jobs/ParallelFor.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/jobs/JobState.h"

namespace engine {

JobHandle ParallelFor(JobExecutor& executor, int count, int batchSize, std::function<void(int index)> fn,
                      JobHandle dependsOn) {
    if (count < 0) {
        Log::Warning("ParallelFor called with a negative count (" + std::to_string(count) +
                     "); nothing runs");
        count = 0;
    }
    // For example, count 10 with batchSize 4 gives three batches: [0, 4), [4, 8) and [8, 10).
    auto state = std::make_shared<detail::JobState>(count, batchSize > 0 ? batchSize : 1, std::move(fn));
    if (executor.IsInline()) {
        // Inline work must be finished on return, so the dependency is waited for here instead of
        // through a continuation.
        dependsOn.Complete();
        state->Start(executor);
    } else if (dependsOn.m_State) {
        // The continuation shares ownership of the state, so the job still starts if the caller
        // drops its handle; the executor is only referenced.
        dependsOn.m_State->WhenDone([state, &executor] { state->Start(executor); });
    } else {
        state->Start(executor);
    }
    return JobHandle(std::move(state));
}

JobHandle Schedule(JobExecutor& executor, std::function<void()> fn, JobHandle dependsOn) {
    return ParallelFor(
        executor, 1, 1, [fn = std::move(fn)](int) { fn(); }, std::move(dependsOn));
}

}  // namespace engine
