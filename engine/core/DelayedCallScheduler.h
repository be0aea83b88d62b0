#pragma once
// Pending delayed calls of every component, ordered by due time and then by the order they were
// asked for. Checking for due calls costs O(1) per frame however many are pending.

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameTime;

class DelayedCallScheduler {
public:
    // Calls within this many seconds of their due time count as due.
    static constexpr double kTimeTolerance = 1e-5;

    explicit DelayedCallScheduler(const GameTime& time) : m_Time(time) {}

    std::uint64_t Schedule(Component& owner, std::string name, float delay, float repeatRate,
                           std::function<void()> call);
    void Cancel(Component& owner, std::string_view name);
    void CancelAll(Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    std::size_t PendingCount() const { return m_Calls.size(); }

    // Runs every call due by now that was not asked for in this same frame.
    void RunDue();

private:
    struct Call {
        Component* owner;
        std::string name;
        std::function<void()> call;
        double due;
        float repeatRate;  // < 0: once
        std::int64_t frameScheduled;
    };
    struct QueueEntry {
        double due;
        std::uint64_t id;  // ids grow, so they also order calls due at the same time
        bool operator>(const QueueEntry& other) const {
            return due != other.due ? due > other.due : id > other.id;
        }
    };
    void Forget(std::uint64_t id);

    const GameTime& m_Time;
    std::unordered_map<std::uint64_t, Call> m_Calls;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> m_Queue;
    std::uint64_t m_NextId = 1;
};

}  // namespace engine
