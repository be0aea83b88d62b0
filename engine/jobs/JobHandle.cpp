#include "engine/jobs/JobHandle.h"

#include <atomic>
#include <utility>

#include "engine/jobs/JobState.h"

namespace engine {

JobHandle::JobHandle(std::shared_ptr<detail::JobState> state) : m_State(std::move(state)) {}

void JobHandle::Complete() const {
    if (m_State)
        m_State->Wait();
}

bool JobHandle::IsCompleted() const {
    return !m_State || m_State->IsDone();
}

JobHandle CombineDependencies(std::span<const JobHandle> handles) {
    auto combined = std::make_shared<detail::JobState>();
    // One count per handle plus one held until every handle is registered, so that handles that
    // are already complete cannot finish the combination early.
    auto remaining = std::make_shared<std::atomic<std::size_t>>(handles.size() + 1);
    auto arrive = [combined, remaining] {
        if (remaining->fetch_sub(1, std::memory_order_acq_rel) == 1)
            combined->MarkDone();
    };
    for (const JobHandle& handle : handles) {
        if (handle.m_State) {
            handle.m_State->WhenDone(arrive);
        } else {
            arrive();
        }
    }
    arrive();
    return JobHandle(std::move(combined));
}

}  // namespace engine
