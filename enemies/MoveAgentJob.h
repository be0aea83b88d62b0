#pragma once
// The parallel-for job of the movement pipeline: chooses the destination of every record of one
// job array. Runs on worker threads and touches nothing but its array.

#include <span>

#include "enemies/FollowTargetData.h"

namespace QuarnSoftware::Dunmarch::AI {

struct MoveAgentJob {
    // The records; the array must outlive the job.
    std::span<AI::FollowTargetData> FollowTargetData;

    // Runs Move on a copy of record index and writes the copy back.
    void Execute(int index) const {
        AI::FollowTargetData record = FollowTargetData[static_cast<std::size_t>(index)];
        record.Move();
        FollowTargetData[static_cast<std::size_t>(index)] = record;
    }
};

}  // namespace QuarnSoftware::Dunmarch::AI
