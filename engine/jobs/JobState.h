#pragma once
// Internal shared state behind a JobHandle. Not for use outside engine/jobs.
//
// A state is either a plain completion (CombineDependencies) or a ParallelFor's work split into
// batches. Batches are claimed through an atomic counter, so executor tasks and a thread waiting in
// Wait() can share them. Continuations registered with WhenDone run on the thread that marks the
// state done; nested completions are queued on that thread instead of recursing, so long dependency
// chains need no stack depth.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class JobExecutor;

namespace detail {

class JobState : public std::enable_shared_from_this<JobState> {
public:
    // A state with no work; it completes when MarkDone() is called.
    JobState() = default;
    // count >= 0, batchSize >= 1.
    JobState(int count, int batchSize, std::function<void(int)> fn);

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    // Blocks until done; while the work has batches nobody has claimed, runs them on this thread.
    void Wait();
    // Runs the continuation once the state is done (at once when it already is). Must not throw.
    void WhenDone(std::function<void()> continuation);
    void MarkDone();

    // Makes the batches claimable and hands runners to the executor; with no batches, completes.
    void Start(JobExecutor& executor);

private:
    bool HasUnclaimedBatches() const;
    bool RunOneBatch();
    void RunBatch(int batch);
    void SpawnRunner(JobExecutor& executor);
    bool TryHold();
    void Arrive();

    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_Started{false};  // written under m_Mutex so waiters see the change
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::function<void()>> m_Continuations;

    std::function<void(int)> m_Fn;
    int m_Count = 0;
    int m_BatchSize = 1;
    int m_BatchCount = 0;
    std::atomic<long long> m_NextBatch{0};  // wider than int: claims may overshoot the count
    // Batches not yet finished, plus one count for each thread that is about to use the executor
    // (Start, a runner waking the next one): a waiter that runs the last batch itself must not see
    // the job done while the executor is still in use.
    std::atomic<long long> m_Unfinished{0};
    std::atomic<int> m_RunnersLeft{0};  // runners that may still be spawned
};

}  // namespace detail
}  // namespace engine
