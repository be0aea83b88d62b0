/*
 * Checks a queue that collects actions from any thread and runs them on the thread that calls
 * Drain. Drain takes the actions waiting when it starts, runs them in posting order and returns
 * how many it took, whether or not one of them threw.
 */
#include "engine/jobs/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(MainThreadQueueTest, DrainRunsActionsInPostingOrder) {
    MainThreadQueue queue;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        queue.Post([&order, i] { order.push_back(i); });
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, ActionPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<const char*> ran;
    // The inner action is posted while the first Drain is running, so that Drain reports 2 and
    // leaves it for the next. An action that posts itself again therefore cannot keep one Drain
    // going forever.
    queue.Post([&] {
        ran.push_back("outer");
        queue.Post([&] { ran.push_back("inner"); });
    });
    queue.Post([&] { ran.push_back("second"); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<const char*>{"outer", "second"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran.back(), std::string("inner"));
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    MainThreadQueue queue;
    // Needs no lock: the posting threads just queue closures, and the vectors are filled later by
    // Drain on this thread. Order is checked per thread because the interleaving between threads
    // is not fixed.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueueTest, ThrowingActionIsLoggedAndTheRestStillRun) {
    LogCapture log;
    MainThreadQueue queue;
    bool afterRan = false;
    queue.Post([] { throw std::runtime_error("no such page"); });
    queue.Post([&] { afterRan = true; });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_TRUE(afterRan);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Main-thread action failed: no such page"));
}

}  // namespace
}  // namespace engine
