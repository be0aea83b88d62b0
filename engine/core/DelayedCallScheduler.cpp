#include "engine/core/DelayedCallScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameTime.h"

namespace engine {

std::uint64_t DelayedCallScheduler::Schedule(Component& owner, std::string name, float delay, float repeatRate,
                                             std::function<void()> call) {
    std::uint64_t id = m_NextId++;
    double due = m_Time.NowPrecise() + std::max(delay, 0.0f);
    m_Calls.emplace(id, Call{&owner, std::move(name), std::move(call), due, repeatRate, m_Time.CurrentFrame()});
    m_Queue.push({due, id});
    owner.m_DelayedCalls.push_back(id);
    return id;
}

void DelayedCallScheduler::Forget(std::uint64_t id) {
    auto it = m_Calls.find(id);
    if (it == m_Calls.end()) return;
    std::erase(it->second.owner->m_DelayedCalls, id);
    m_Calls.erase(it);
}

void DelayedCallScheduler::Cancel(Component& owner, std::string_view name) {
    std::vector<std::uint64_t> ids = owner.m_DelayedCalls;
    for (std::uint64_t id : ids) {
        auto it = m_Calls.find(id);
        if (it != m_Calls.end() && it->second.name == name) Forget(id);
    }
}

void DelayedCallScheduler::CancelAll(Component& owner) {
    std::vector<std::uint64_t> ids = owner.m_DelayedCalls;
    for (std::uint64_t id : ids) Forget(id);
}

bool DelayedCallScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(owner.m_DelayedCalls.begin(), owner.m_DelayedCalls.end(), [&](std::uint64_t id) {
        auto it = m_Calls.find(id);
        return it != m_Calls.end() && it->second.name == name;
    });
}

void DelayedCallScheduler::RunDue() {
    // Frame times are sums of float steps; a call due "0.1 s later" must not miss its frame by a
    // rounding error.
    const double now = m_Time.NowPrecise() + kTimeTolerance;
    const std::int64_t frame = m_Time.FrameCount();
    std::vector<QueueEntry> notYet;  // due, but asked for in this frame: they run next frame
    while (!m_Queue.empty() && m_Queue.top().due <= now) {
        QueueEntry entry = m_Queue.top();
        m_Queue.pop();
        auto it = m_Calls.find(entry.id);
        if (it == m_Calls.end() || it->second.due != entry.due) continue;  // cancelled or rescheduled
        if (it->second.frameScheduled == frame) {
            notYet.push_back(entry);
            continue;
        }
        Call& call = it->second;
        std::function<void()> run = call.call;  // the call may cancel itself while running
        if (call.repeatRate >= 0) {
            // Repeating: the next run is counted from this one's due time.
            call.due = call.repeatRate > 0 ? call.due + call.repeatRate : now;
            call.frameScheduled = frame;
            m_Queue.push({call.due, entry.id});
        } else {
            Forget(entry.id);
        }
        try {
            run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Delayed call threw: ") + e.what());
        }
    }
    for (const QueueEntry& entry : notYet) m_Queue.push(entry);
}

}  // namespace engine
