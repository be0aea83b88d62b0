/*
 * Workers share one queue guarded by a mutex: Submit appends a task and wakes one worker, and
 * WorkerLoop takes from the front. Shutdown sets a flag, wakes every worker and joins them.
 */
#include "engine/jobs/ThreadPool.h"

#include <algorithm>
#include <utility>

#include "engine/jobs/GuardedCall.h"

namespace engine {

ThreadPool::ThreadPool(int workerCount) {
    int count = workerCount > 0 ? workerCount : DefaultWorkerCount();
    m_Workers.reserve(count);
    for (int i = 0; i < count; ++i)
        m_Workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        // Setting the flag under the lock keeps a worker that has just tested its wait condition,
        // but is not yet asleep, from missing the wake-up.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_WorkAvailable.notify_all();
    for (std::thread& worker : m_Workers)
        worker.join();
}

void ThreadPool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(task));
    }
    m_WorkAvailable.notify_one();
}

int ThreadPool::DefaultWorkerCount() {
    // hardware_concurrency may return 0 when the count is unknown; the -1 that follows is then
    // raised to 1 worker.
    int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, hardware - 1);
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_Mutex);
            m_WorkAvailable.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
            // Stopping only ends the loop once the queue is empty: queued work is drained.
            if (m_Queue.empty())
                return;
            // Moving the task out lets the lock go before it runs, so other workers can take tasks
            // meanwhile and the task itself may call Submit.
            task = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        GuardedCall([] { return "Thread pool task"; }, task);
    }
}

}  // namespace engine
