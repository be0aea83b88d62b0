#pragma once
// Scheduling of work on a JobExecutor.
//
// The work starts once dependsOn has completed. On a PoolExecutor it then runs on the pool's
// workers (and on a thread that calls Complete() while batches are left); on an InlineExecutor it
// runs before the call returns, on the calling thread, after completing dependsOn there.
// An exception thrown by fn is caught where it runs and logged as an error naming the batch; the
// rest of that batch is skipped, the other batches still run, and the handle completes as usual.
// The executor and everything fn refers to must outlive the job.

#include <functional>

#include "engine/jobs/JobExecutor.h"
#include "engine/jobs/JobHandle.h"

namespace engine {

// Calls fn(i) once for every i in [0, count), in batches of batchSize consecutive indices (a
// batchSize <= 0 counts as 1). Batches run in any order and at the same time; the indices of one
// batch run in order on one thread. A negative count is logged and counts as 0.
JobHandle ParallelFor(JobExecutor& executor, int count, int batchSize, std::function<void(int index)> fn,
                      JobHandle dependsOn = {});

// Runs fn once.
JobHandle Schedule(JobExecutor& executor, std::function<void()> fn, JobHandle dependsOn = {});

}  // namespace engine
