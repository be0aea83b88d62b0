#pragma once
// A one-shot gate: threads calling Wait block until Open is called. Lets a test hold workers busy
// for exactly as long as it needs without sleeping.

#include <condition_variable>
#include <mutex>

namespace engine::testing {

class Gate {
public:
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }

    void Wait() {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
};

}  // namespace engine::testing
