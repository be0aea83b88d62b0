/*
 * Checks the rule by which a chasing enemy picks its destination, first on single records and then
 * through the job that applies it to an array. No world is needed, because Move works from the
 * record's own fields.
 */
#include <gtest/gtest.h>

#include "enemies/FollowTargetData.h"
#include "enemies/MoveAgentJob.h"

namespace QuarnSoftware::Dunmarch::AI {
namespace {

// The enemy stands at the origin with a range of 7, and its last destination is 10 m ahead, so the
// target's movement is measured from there.
FollowTargetData Record(bool ranged, const engine::Vec3& target, bool sight = false) {
    FollowTargetData record;
    record.Position = {0, 0, 0};
    record.TargetPosition = target;
    record.IsRanged = ranged;
    record.AttackRadius = 7;
    record.HasLineOfSight = sight;
    record.LastPosition = {0, 0, 10};
    record.MoveTarget = {0, 0, 10};
    return record;
}

// A move of exactly 0.25 m is ignored and 0.26 m is followed. A ranged enemy that sees its target
// within 7 m takes its own position as destination, which makes it stand still. LastPosition is
// updated even then, so the next comparison starts from the target's new place.
TEST(FollowTargetDataTest, ChoosesANewDestinationOnlyWhenTheTargetMovedFarEnough) {
    struct Case {
        const char* what;
        bool ranged;
        engine::Vec3 target;
        bool sight;
        engine::Vec3 moveTarget;
        engine::Vec3 lastPosition;
    };
    const engine::Vec3 old{0, 0, 10};
    const Case cases[] = {
        {"melee, target moved 0.25", false, {0.25f, 0, 10}, false, old, old},
        {"melee, target moved 0.26", false, {0.26f, 0, 10}, false, {0.26f, 0, 10}, {0.26f, 0, 10}},
        {"ranged in sight at exactly its distance holds", true, {0, 0, 7}, true, {0, 0, 0}, {0, 0, 7}},
        {"ranged in sight beyond its distance walks", true, {0, 0, 7.5f}, true, {0, 0, 7.5f}, {0, 0, 7.5f}},
        {"ranged without sight walks", true, {0, 0, 5}, false, {0, 0, 5}, {0, 0, 5}},
        {"ranged, target moved 0.25", true, {0, 0, 9.75f}, true, old, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowTargetData record = Record(c.ranged, c.target, c.sight);
        record.Move();
        EXPECT_EQ(record.MoveTarget, c.moveTarget);
        EXPECT_EQ(record.LastPosition, c.lastPosition);
    }
}

// The job refers to the caller's records instead of copying them, so they must outlive it. The
// second target is 3 m away and in sight, so that record holds at the origin.
TEST(MoveAgentJobTest, MovesEachRecordOfItsArrayInPlace) {
    std::vector<FollowTargetData> records = {Record(false, {5, 0, 0}), Record(true, {0, 0, 3}, true)};
    const MoveAgentJob job{records};
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        job.Execute(i);
    EXPECT_EQ(records[0].MoveTarget, engine::Vec3(5, 0, 0));
    EXPECT_EQ(records[1].MoveTarget, engine::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::AI
