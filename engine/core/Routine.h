#pragma once
// Routines: game logic that waits across frames, written as C++20 coroutines.
//
//     engine::Routine Blink() {
//         while (true) {
//             co_await engine::wait::Seconds(0.5f);
//             Toggle();
//         }
//     }
//     StartRoutine(Blink());
//
// A routine belongs to the component that started it. Its first step runs inside StartRoutine;
// afterwards the world resumes it once its wait is over: Seconds and Until after the frame's delayed
// calls, EndOfFrame after rendering. A routine ends when it returns, when it is stopped (by handle,
// or all of its component's), when its object is deactivated, or when its component is destroyed.
// Stopping is safe from inside a routine: the routine then ends at its next wait.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// Identifies a started routine; 0 is none. A handle of a routine that has ended stays harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace wait {
// Game seconds; lasts at least until the next frame even when the time is 0 or negative.
struct Seconds {
    float seconds;
};
struct NextFrame {};
// Resumes after the frame's rendering step, before deferred destruction.
struct EndOfFrame {};
// Checked once per frame (after the frame's delayed calls), first on the frame after the wait starts.
struct Until {
    std::function<bool()> predicate;
};
// Same as Until with the predicate negated.
struct While {
    std::function<bool()> predicate;
};
}  // namespace wait

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Routine };

// Suspends only when asked to (waiting for a routine that has already ended goes on at once).
struct ConditionalSuspend {
    bool suspend;
    bool await_ready() const noexcept { return !suspend; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double due = 0;
        std::int64_t waitFrame = 0;
        std::function<bool()> predicate;
        std::uint64_t awaitedRoutine = 0;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(wait::Seconds wait);
        std::suspend_always await_transform(wait::NextFrame wait);
        std::suspend_always await_transform(wait::EndOfFrame wait);
        std::suspend_always await_transform(wait::Until wait);
        std::suspend_always await_transform(wait::While wait);
        // Waits until another routine has ended (at once when it already has).
        ConditionalSuspend await_transform(RoutineHandle routine);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle m_Handle;
};

}  // namespace engine
