#pragma once
// A handle to scheduled work. Copies share one state and are cheap; the work runs whether or not a
// handle is kept. A default-constructed handle is complete.

#include <functional>
#include <memory>
#include <span>

namespace engine {

class JobExecutor;
namespace detail {
class JobState;
}

class JobHandle {
public:
    JobHandle() = default;

    // Blocks until the job, and so every job it depends on, has finished. While batches of the job
    // are still unclaimed the calling thread runs them itself, so waiting on busy workers cannot
    // stall. Meant for the main thread: a job must not wait on a job that has not started yet.
    void Complete() const;
    bool IsCompleted() const;

private:
    explicit JobHandle(std::shared_ptr<detail::JobState> state);

    friend JobHandle CombineDependencies(std::span<const JobHandle> handles);
    friend JobHandle ParallelFor(JobExecutor& executor, int count, int batchSize,
                                 std::function<void(int index)> fn, JobHandle dependsOn);

    std::shared_ptr<detail::JobState> m_State;
};

// A handle that completes once every given handle has completed (at once for an empty span).
JobHandle CombineDependencies(std::span<const JobHandle> handles);

}  // namespace engine
