#pragma once
// Owns the frames of every running routine and resumes them when their waits are over.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameTime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : m_Time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle routine) const;
    std::size_t RunningCount() const { return m_Entries.size(); }

    // Resumes routines whose Seconds, NextFrame, Until or Routine wait is over.
    void RunFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrameWaits();

    double Now() const;
    std::int64_t Frame() const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle frame;
        Component* owner;
        int running = 0;
        bool stopped = false;
    };
    bool IsDue(const Entry& entry, bool endOfFrame) const;
    void Resume(Entry& entry);
    void Finish(std::uint64_t id);
    void RunWaits(bool endOfFrame);

    const GameTime& m_Time;
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> m_Entries;
    std::vector<std::uint64_t> m_Order;  // start order, for a deterministic resume order
    std::uint64_t m_NextId = 1;
};

}  // namespace engine
