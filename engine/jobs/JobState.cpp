#include "engine/jobs/JobState.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/jobs/GuardedCall.h"
#include "engine/jobs/JobExecutor.h"

namespace engine::detail {
namespace {

// Continuations waiting to run on this thread while an outer MarkDone is running them.
thread_local std::vector<std::function<void()>>* t_PendingContinuations = nullptr;

void RunContinuations(std::vector<std::function<void()>> continuations) {
    if (t_PendingContinuations != nullptr) {
        for (auto& continuation : continuations)
            t_PendingContinuations->push_back(std::move(continuation));
        return;
    }
    t_PendingContinuations = &continuations;
    // Index loop: a continuation may append to the vector while it runs.
    for (std::size_t i = 0; i < continuations.size(); ++i) {
        std::function<void()> next = std::move(continuations[i]);
        next();
    }
    t_PendingContinuations = nullptr;
}

}  // namespace

JobState::JobState(int count, int batchSize, std::function<void(int)> fn)
    : m_Fn(std::move(fn)), m_Count(count), m_BatchSize(batchSize) {
    m_BatchCount = static_cast<int>((static_cast<long long>(count) + batchSize - 1) / batchSize);
    m_Unfinished.store(static_cast<long long>(m_BatchCount) + 1, std::memory_order_relaxed);
}

void JobState::Wait() {
    while (!IsDone()) {
        if (RunOneBatch())
            continue;
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return IsDone() || (m_Started && HasUnclaimedBatches()); });
    }
}

void JobState::WhenDone(std::function<void()> continuation) {
    {
        std::lock_guard lock(m_Mutex);
        if (!IsDone()) {
            m_Continuations.push_back(std::move(continuation));
            return;
        }
    }
    continuation();
}

void JobState::MarkDone() {
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(m_Mutex);
        m_Done.store(true, std::memory_order_release);
        continuations.swap(m_Continuations);
        m_Changed.notify_all();
    }
    RunContinuations(std::move(continuations));
}

void JobState::Start(JobExecutor& executor) {
    if (m_BatchCount > 0) {
        {
            std::lock_guard lock(m_Mutex);
            m_Started.store(true, std::memory_order_release);
            m_Changed.notify_all();  // a waiting thread may now help
        }
        m_RunnersLeft.store(std::min(m_BatchCount, std::max(1, executor.Concurrency())),
                            std::memory_order_relaxed);
        SpawnRunner(executor);
    }
    Arrive();
}

// Called while holding a count in m_Unfinished, so the executor is still in use by a live job.
void JobState::SpawnRunner(JobExecutor& executor) {
    if (!HasUnclaimedBatches() || m_RunnersLeft.fetch_sub(1, std::memory_order_relaxed) <= 0)
        return;
    executor.Submit([self = shared_from_this(), &executor] {
        // Each runner wakes up to two more, so the scheduling thread pays for one wake-up and the
        // workers join in a few rounds. A runner that starts after the job is done must not touch
        // the executor: it may be gone.
        if (self->TryHold()) {
            self->SpawnRunner(executor);
            self->SpawnRunner(executor);
            self->Arrive();
        }
        while (self->RunOneBatch()) {
        }
    });
}

bool JobState::TryHold() {
    long long unfinished = m_Unfinished.load(std::memory_order_acquire);
    while (unfinished > 0) {
        if (m_Unfinished.compare_exchange_weak(unfinished, unfinished + 1, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

bool JobState::HasUnclaimedBatches() const {
    return m_NextBatch.load(std::memory_order_relaxed) < m_BatchCount;
}

bool JobState::RunOneBatch() {
    if (!m_Started.load(std::memory_order_acquire))
        return false;
    long long batch = m_NextBatch.fetch_add(1, std::memory_order_relaxed);
    if (batch >= m_BatchCount)
        return false;
    RunBatch(static_cast<int>(batch));
    Arrive();
    return true;
}

void JobState::Arrive() {
    if (m_Unfinished.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    m_Fn = nullptr;  // every batch has returned: release what the work captured
    MarkDone();
}

void JobState::RunBatch(int batch) {
    long long begin = static_cast<long long>(batch) * m_BatchSize;
    long long end = std::min<long long>(begin + m_BatchSize, m_Count);
    auto describe = [&] { return "Job batch [" + std::to_string(begin) + ", " + std::to_string(end) + ")"; };
    GuardedCall(describe, [&] {
        for (long long index = begin; index < end; ++index)
            m_Fn(static_cast<int>(index));
    });
}

}  // namespace engine::detail
