/*
 * Collects actions under a mutex and runs them in batches, with GuardedCall containing each
 * failure.
 */
#include "engine/jobs/MainThreadQueue.h"

#include <utility>

#include "engine/jobs/GuardedCall.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(m_Mutex);
    m_Actions.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        // Swapping lets the actions run without the lock, so one that calls Post neither deadlocks
        // nor lengthens this batch.
        batch.swap(m_Actions);
    }
    for (const auto& action : batch)
        GuardedCall([] { return "Main-thread action"; }, action);
    return batch.size();
}

}  // namespace engine
