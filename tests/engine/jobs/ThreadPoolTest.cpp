#include "engine/jobs/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

#include "engine/base/Log.h"
#include "tests/engine/jobs/Gate.h"

namespace engine {
namespace {

using testing::Gate;

TEST(ThreadPoolTest, RunsAsManyTasksAtOnceAsItHasWorkers) {
    constexpr int kWorkers = 4;
    ThreadPool pool(kWorkers);
    ASSERT_EQ(pool.WorkerCount(), kWorkers);
    // Each task waits for all the others: this only finishes if every worker runs one concurrently.
    std::latch allRunning(kWorkers);
    std::latch finished(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
        pool.Submit([&] {
            allRunning.arrive_and_wait();
            finished.count_down();
        });
    }
    finished.wait();
}

TEST(ThreadPoolTest, NonPositiveWorkerCountUsesTheDefault) {
    EXPECT_GE(ThreadPool::DefaultWorkerCount(), 1);
    EXPECT_EQ(ThreadPool(0).WorkerCount(), ThreadPool::DefaultWorkerCount());
    EXPECT_EQ(ThreadPool(-3).WorkerCount(), ThreadPool::DefaultWorkerCount());
}

TEST(ThreadPoolTest, DestructorRunsEveryQueuedTask) {
    std::atomic<int> ran{0};
    std::atomic<bool> nestedRan{false};
    Gate gate;
    std::thread opener;
    {
        ThreadPool pool(1);
        // The only worker is held while the destructor starts; the queue behind it must still run,
        // along with work that the queued work submits during shutdown.
        pool.Submit([&] { gate.Wait(); });
        for (int i = 0; i < 100; ++i)
            pool.Submit([&] { ++ran; });
        pool.Submit([&] { pool.Submit([&] { nestedRan = true; }); });
        opener = std::thread([&] { gate.Open(); });
    }
    opener.join();
    EXPECT_EQ(ran, 100);
    EXPECT_TRUE(nestedRan);
}

TEST(ThreadPoolTest, ThrowingTaskIsLoggedAndTheWorkerGoesOn) {
    LogCapture log;
    ThreadPool pool(1);
    std::latch nextRan(1);
    pool.Submit([] { throw std::runtime_error("disk on fire"); });
    pool.Submit([&] { nextRan.count_down(); });
    nextRan.wait();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Thread pool task failed: disk on fire"));
}

TEST(ThreadPoolTest, SharedIsOneProcessWidePool) {
    ThreadPool& shared = ThreadPool::Shared();
    EXPECT_EQ(&shared, &ThreadPool::Shared());
    EXPECT_EQ(shared.WorkerCount(), ThreadPool::DefaultWorkerCount());
    std::latch ran(1);
    shared.Submit([&] { ran.count_down(); });
    ran.wait();
}

}  // namespace
}  // namespace engine
