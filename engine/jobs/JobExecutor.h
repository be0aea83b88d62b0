#pragma once
// Where jobs run. ParallelFor and Schedule hand their work to an executor; the executor must outlive
// every job scheduled on it.
//
// PoolExecutor runs work on a ThreadPool's workers. InlineExecutor runs all work on the scheduling
// thread before ParallelFor/Schedule return, in index order, which keeps tests and headless runs
// deterministic.

#include <functional>
#include <utility>

#include "engine/jobs/ThreadPool.h"

namespace engine {

class JobExecutor {
public:
    virtual ~JobExecutor() = default;

    // Runs the task once, on some thread, now or later. Tasks given here never throw.
    virtual void Submit(std::function<void()> task) = 0;
    // How many tasks may usefully run at the same time (at least 1).
    virtual int Concurrency() const = 0;
    // True when work runs on the scheduling thread before scheduling returns.
    virtual bool IsInline() const = 0;
};

class PoolExecutor final : public JobExecutor {
public:
    // The pool must outlive the executor.
    explicit PoolExecutor(ThreadPool& pool = ThreadPool::Shared()) : m_Pool(pool) {}

    void Submit(std::function<void()> task) override { m_Pool.Submit(std::move(task)); }
    int Concurrency() const override { return m_Pool.WorkerCount(); }
    bool IsInline() const override { return false; }

private:
    ThreadPool& m_Pool;
};

class InlineExecutor final : public JobExecutor {
public:
    void Submit(std::function<void()> task) override { task(); }
    int Concurrency() const override { return 1; }
    bool IsInline() const override { return true; }
};

}  // namespace engine
