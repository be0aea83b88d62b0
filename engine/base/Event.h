#pragma once
// Typed multicast event. Invoke walks a snapshot of the listeners taken when it starts, so a
// listener may subscribe or unsubscribe anything (itself included) while it runs: listeners added
// during an invoke first hear the next one, listeners removed during it are not called again.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is "none".
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++m_NextToken, std::move(listener), true});
        m_Entries.push_back(entry);
        return entry->token;
    }

    // Returns false when the token is unknown (already removed, or from another event).
    bool Unsubscribe(EventToken token) {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                               [token](const auto& entry) { return entry->token == token; });
        if (it == m_Entries.end()) return false;
        (*it)->live = false;
        m_Entries.erase(it);
        return true;
    }

    void Clear() {
        for (auto& entry : m_Entries) entry->live = false;
        m_Entries.clear();
    }

    bool IsEmpty() const { return m_Entries.empty(); }
    std::size_t Count() const { return m_Entries.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = m_Entries;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->listener(args...);
        }
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> m_Entries;
    EventToken m_NextToken = 0;
};

// A subscription that ends when this object goes away. The event must outlive it, or the owner
// must call Release() first.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : m_Event(&event), m_Token(event.Subscribe(std::move(listener))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : m_Event(std::exchange(other.m_Event, nullptr)), m_Token(std::exchange(other.m_Token, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Event = std::exchange(other.m_Event, nullptr);
            m_Token = std::exchange(other.m_Token, 0);
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (m_Event) m_Event->Unsubscribe(m_Token);
        Release();
    }
    // Forgets the subscription without removing it.
    void Release() {
        m_Event = nullptr;
        m_Token = 0;
    }

private:
    Event<Args...>* m_Event = nullptr;
    EventToken m_Token = 0;
};

}  // namespace engine
