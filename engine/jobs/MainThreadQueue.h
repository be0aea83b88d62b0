#pragma once
// A first-in first-out queue of actions for the main thread. Any thread may Post; the engine's
// service pump calls Drain on the main thread once per frame.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread, including from inside an action that Drain is running.
    void Post(std::function<void()> action);

    // Runs, in posting order, every action queued before the call started and answers how many ran.
    // Actions posted while it runs wait for the next Drain. An action that throws is logged as an
    // error and the remaining actions still run. Main thread only.
    std::size_t Drain();

private:
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Actions;
};

}  // namespace engine
