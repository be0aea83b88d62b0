/*
 * Checks ParallelFor, Schedule and CombineDependencies on a thread pool and on an executor that
 * runs work inline. Each returns a JobHandle, which can be waited on with Complete or passed on as
 * a dependency of later work. Tests that need a job to be still pending park it on a Gate and open
 * the gate afterwards, which makes the order certain without sleeping. Results kept in plain
 * variables are read after Complete or from a dependent job, since that is what makes the writes
 * of other threads visible.
 */
#include "engine/jobs/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/jobs/Gate.h"

namespace engine {
namespace {

using testing::Gate;

// Where and in which order one index ran.
struct IndexRun {
    // Atomic, because an index wrongly run twice could be run by two threads at once.
    std::atomic<int> calls{0};
    std::thread::id thread;
    long long sequence = 0;  // position among the calls made on that thread
};

// Not reset between cases; the checks compare neighbouring indices, so just the differences
// matter.
thread_local long long t_CallsOnThisThread = 0;

class ParallelForTest : public ::testing::Test {
protected:
    // Declared before the executor that refers to it, so the pool is destroyed after that
    // executor.
    ThreadPool m_Pool{4};
    PoolExecutor m_PoolExecutor{m_Pool};
    InlineExecutor m_InlineExecutor;

    struct NamedExecutor {
        const char* name;
        JobExecutor* executor;
    };
    std::vector<NamedExecutor> Executors() {
        return {{"pool", &m_PoolExecutor}, {"inline", &m_InlineExecutor}};
    }
};

TEST_F(ParallelForTest, CallsEveryIndexOnceInBatchesOfConsecutiveIndices) {
    struct Case {
        int count;
        int batchSize;
    };
    std::vector<Case> cases;
    for (int count : {0, 1, 7, 1000}) {
        // A batch size of 0 has to behave like 1.
        for (int batchSize : {1, 3, 64, 0})
            cases.push_back({count, batchSize});
    }
    for (const NamedExecutor& named : Executors()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(named.name) + " count " + std::to_string(c.count) + " batch " +
                         std::to_string(c.batchSize));
            std::vector<IndexRun> runs(c.count);
            ParallelFor(*named.executor, c.count, c.batchSize, [&](int index) {
                IndexRun& run = runs[index];
                ++run.calls;
                run.thread = std::this_thread::get_id();
                run.sequence = ++t_CallsOnThisThread;
            }).Complete();

            int effectiveBatch = c.batchSize > 0 ? c.batchSize : 1;
            for (int i = 0; i < c.count; ++i) {
                ASSERT_EQ(runs[i].calls, 1) << "index " << i;
                // The first index of a batch may run on any thread, so it is not compared with its
                // predecessor. With count 7 and batch 3 the batches are [0, 3), [3, 6) and [6, 7),
                // and indices 0, 3 and 6 are skipped here.
                if (i % effectiveBatch == 0)
                    continue;
                // Inside a batch the indices follow each other directly on one thread.
                ASSERT_EQ(runs[i].thread, runs[i - 1].thread) << "index " << i;
                ASSERT_EQ(runs[i].sequence, runs[i - 1].sequence + 1) << "index " << i;
            }
        }
    }
}

TEST_F(ParallelForTest, DependentJobStartsAfterItsDependencyAndSeesItsWrites) {
    constexpr int kCount = 500;
    std::vector<int> values(kCount, 0);
    Gate gate;
    JobHandle writer = ParallelFor(m_PoolExecutor, kCount, 16, [&](int index) {
        // Holds the writer back until the reader has been scheduled, so the reader really has to
        // wait for it.
        gate.Wait();
        values[index] = index * 2;
    });
    std::atomic<bool> writerDoneWhenReaderRan{false};
    long long sum = 0;
    JobHandle reader = Schedule(
        m_PoolExecutor,
        [&] {
            writerDoneWhenReaderRan = writer.IsCompleted();
            for (int value : values)
                sum += value;
        },
        writer);
    EXPECT_FALSE(reader.IsCompleted());
    gate.Open();
    reader.Complete();
    EXPECT_TRUE(writerDoneWhenReaderRan);
    // The sum of 2 * i for i from 0 to 499 is 500 * 499 = 249500; a reader that started early
    // would most likely miss some values.
    EXPECT_EQ(sum, static_cast<long long>(kCount) * (kCount - 1));
}

TEST_F(ParallelForTest, LongChainOfDependentJobsRunsInOrder) {
    constexpr int kLength = 10000;
    int counter = 0;
    bool inOrder = true;
    Gate gate;
    // While this first job is blocked the whole chain is built up behind it. The handles of
    // earlier links are overwritten as it grows, so pending jobs have to live on without them.
    JobHandle previous = Schedule(m_PoolExecutor, [&] { gate.Wait(); });
    for (int i = 0; i < kLength; ++i) {
        previous = Schedule(
            m_PoolExecutor,
            [&counter, &inOrder, i] {
                // Plain variables shared by jobs that may run on different workers; the dependency
                // between neighbours is what orders the accesses.
                inOrder = inOrder && counter == i;
                ++counter;
            },
            previous);
    }
    gate.Open();
    previous.Complete();
    EXPECT_EQ(counter, kLength);
    EXPECT_TRUE(inOrder);
}

TEST_F(ParallelForTest, LongChainOfCombinedHandlesCompletesWithoutRecursion) {
    constexpr int kLength = 100000;
    Gate gate;
    JobHandle root = Schedule(m_PoolExecutor, [&] { gate.Wait(); });
    JobHandle chain = root;
    // Opening the gate completes all these links one after another. Handling each link by a nested
    // call would need a stack 100000 levels deep.
    for (int i = 0; i < kLength; ++i) {
        JobHandle parts[] = {chain};
        chain = CombineDependencies(parts);
    }
    EXPECT_FALSE(chain.IsCompleted());
    gate.Open();
    chain.Complete();
    EXPECT_TRUE(chain.IsCompleted());
}

TEST_F(ParallelForTest, CompleteRunsTheBatchesItselfWhileEveryWorkerIsBusy) {
    Gate release;  // declared before the pool: the workers leave it before it is destroyed
    ThreadPool pool(2);
    PoolExecutor executor(pool);
    for (int i = 0; i < pool.WorkerCount(); ++i)
        pool.Submit([&] { release.Wait(); });
    std::vector<std::thread::id> threads(20);
    JobHandle job =
        ParallelFor(executor, 20, 5, [&](int index) { threads[index] = std::this_thread::get_id(); });
    // Both workers stay parked until the line below, so waiting for them here would hang. The
    // calling thread has to run all four batches of five itself.
    job.Complete();
    release.Open();
    for (std::thread::id thread : threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ParallelForTest, ExecutorMayBeDestroyedAsSoonAsTheJobIsComplete) {
    // Runners still queued on the pool when the caller finished the work itself must not touch
    // the executor afterwards (the sanitizer reports it if they do).
    for (int round = 0; round < 200; ++round) {
        auto executor = std::make_unique<PoolExecutor>(m_Pool);
        std::atomic<int> calls{0};
        ParallelFor(*executor, 64, 1, [&](int) { ++calls; }).Complete();
        executor.reset();
        ASSERT_EQ(calls, 64);
    }
}

TEST_F(ParallelForTest, DefaultHandleIsComplete) {
    JobHandle handle;
    EXPECT_TRUE(handle.IsCompleted());
    handle.Complete();
    std::atomic<bool> ran{false};
    // A default handle used as a dependency holds nothing back.
    Schedule(
        m_PoolExecutor, [&] { ran = true; }, handle)
        .Complete();
    EXPECT_TRUE(ran);
}

TEST_F(ParallelForTest, ThrowingBatchIsLoggedAndTheHandleStillCompletes) {
    for (const NamedExecutor& named : Executors()) {
        SCOPED_TRACE(named.name);
        LogCapture log;
        std::vector<std::atomic<int>> calls(10);
        JobHandle job = ParallelFor(*named.executor, 10, 3, [&](int index) {
            // Counted before the throw, so index 4 shows one call. The batches are [0, 3), [3, 6),
            // [6, 9) and [9, 10), and just index 5 is lost.
            ++calls[index];
            if (index == 4)
                throw std::runtime_error("bad index 4");
        });
        job.Complete();
        EXPECT_TRUE(job.IsCompleted());
        EXPECT_EQ(log.Count(LogLevel::Error, "Job batch [3, 6) failed: bad index 4"), 1u);
        // The failing batch stops at the throw; every other batch runs whole.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(calls[i], i == 5 ? 0 : 1) << "index " << i;
    }
}

TEST_F(ParallelForTest, InlineExecutorRunsEverythingBeforeReturningInIndexOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    JobHandle job = ParallelFor(m_InlineExecutor, 50, 7, [&](int index) {
        // Appending without a lock works because the inline executor stays on the calling thread.
        order.push_back(index);
        threads.push_back(std::this_thread::get_id());
    });
    EXPECT_TRUE(job.IsCompleted());
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
    bool scheduledRan = false;
    // No Complete is needed: the work has run by the time Schedule returns.
    Schedule(
        m_InlineExecutor, [&] { scheduledRan = true; }, job);
    EXPECT_TRUE(scheduledRan);
}

TEST_F(ParallelForTest, InlineJobCompletesItsPoolDependencyFirst) {
    std::atomic<int> written{0};
    JobHandle writer = Schedule(m_PoolExecutor, [&] { written = 42; });
    int seen = 0;
    // An inline job runs inside Schedule, so Schedule itself has to wait for the pool job first.
    // That is why both handles are complete without a call to Complete.
    JobHandle reader = Schedule(
        m_InlineExecutor, [&] { seen = written; }, writer);
    EXPECT_TRUE(writer.IsCompleted());
    EXPECT_TRUE(reader.IsCompleted());
    EXPECT_EQ(seen, 42);
}

TEST_F(ParallelForTest, CombinedHandleCompletesOnlyAfterEveryPart) {
    Gate firstGate;
    Gate secondGate;
    // Two gates let the parts finish one at a time, and the default handle stands for a part that
    // is already done. With the first part finished the combined handle must still be pending;
    // combining nothing gives a complete handle.
    JobHandle parts[] = {Schedule(m_PoolExecutor, [&] { firstGate.Wait(); }),
                         Schedule(m_PoolExecutor, [&] { secondGate.Wait(); }), JobHandle()};
    JobHandle combined = CombineDependencies(parts);
    firstGate.Open();
    parts[0].Complete();
    EXPECT_FALSE(combined.IsCompleted());
    secondGate.Open();
    combined.Complete();
    EXPECT_TRUE(parts[1].IsCompleted());
    EXPECT_TRUE(CombineDependencies({}).IsCompleted());
}

TEST_F(ParallelForTest, NegativeCountIsLoggedAndRunsNothing) {
    LogCapture log;
    std::atomic<int> calls{0};
    // The count is refused with a warning, and the returned handle is complete, so callers can
    // wait on it as usual.
    JobHandle job = ParallelFor(m_PoolExecutor, -5, 1, [&](int) { ++calls; });
    job.Complete();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "ParallelFor called with a negative count (-5); nothing runs"));
}

TEST_F(ParallelForTest, WorkReleasesWhatItCapturedOnceDone) {
    auto payload = std::make_shared<int>(7);
    std::weak_ptr<int> watch = payload;
    // The payload is moved into the work, leaving it as the sole owner. The work must be released
    // before Complete returns, or the check right after it could fail.
    JobHandle job = ParallelFor(m_PoolExecutor, 10, 2, [payload = std::move(payload)](int) {});
    job.Complete();
    // The handle is still alive; the captured payload must not be kept by it.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
