#pragma once
// The hand-off slot through which a worker gives one action to the main thread.
//
// It holds one action at a time and the newest wins: a Store replaces an action that was stored
// earlier and not yet taken (the older one is destroyed unrun). Store may be called from any
// thread; Take belongs to the main thread (the owner's per-frame hook), which runs what it takes.
// Both are a single atomic exchange (release on store, acquire on take), so everything the worker
// wrote before Store is visible to the action when the main thread runs it.
//
// Ownership: create it with std::make_shared and let both the screen and the worker's closure hold
// the std::shared_ptr, so a worker that finishes after its screen is gone stores into a live slot.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

template <typename T = std::function<void()>>
class MainThreadSlot {
public:
    MainThreadSlot() = default;
    ~MainThreadSlot() { delete m_Value.load(std::memory_order_acquire); }
    MainThreadSlot(const MainThreadSlot&) = delete;
    MainThreadSlot& operator=(const MainThreadSlot&) = delete;

    void Store(T action) {
        auto fresh = std::make_unique<T>(std::move(action));
        std::unique_ptr<T> replaced(m_Value.exchange(fresh.release(), std::memory_order_acq_rel));
    }

    // The stored action, leaving the slot empty; nullopt when nothing is stored.
    std::optional<T> Take() {
        std::unique_ptr<T> taken(m_Value.exchange(nullptr, std::memory_order_acq_rel));
        if (!taken)
            return std::nullopt;
        return std::optional<T>(std::move(*taken));
    }

private:
    std::atomic<T*> m_Value{nullptr};
};

}  // namespace engine
