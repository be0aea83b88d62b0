#pragma once
// A fixed set of worker threads that run submitted tasks in submission order (several at a time).
// The destructor lets the workers finish every task already queued, including tasks that those
// tasks submit, and then joins them.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    // workerCount <= 0 means DefaultWorkerCount().
    explicit ThreadPool(int workerCount = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Safe from any thread, including from inside a task. A task that throws is logged as an error
    // and the worker goes on with the next task.
    void Submit(std::function<void()> task);

    int WorkerCount() const { return static_cast<int>(m_Workers.size()); }

    // hardware_concurrency() - 1, at least 1: one core is left to the main thread.
    static int DefaultWorkerCount();

    // The process-wide pool with DefaultWorkerCount() workers, created on first use and joined at exit.
    static ThreadPool& Shared();

private:
    void WorkerLoop();

    std::mutex m_Mutex;
    std::condition_variable m_WorkAvailable;
    std::deque<std::function<void()>> m_Queue;
    bool m_Stopping = false;
    std::vector<std::thread> m_Workers;
};

}  // namespace engine
