// The staged movement pipeline of the registry (see the header for the stages).

#include <unordered_set>

#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/MoveAgentJob.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "engine/core/World.h"
#include "engine/jobs/ParallelFor.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/AttackablePlayer.h"

namespace QuarnSoftware::Dunmarch {

namespace {
// Metres: radius of the line-of-sight casts.
constexpr float kSightRadius = 0.15f;

// One cast from the enemy towards its target, as long as the ranged attack distance. An enemy
// standing on its target casts nothing (there is no direction to cast in).
engine::SphereCastCommand SightCast(const AI::FollowTargetData& record, std::uint32_t mask) {
    engine::SphereCastCommand command;
    command.origin = record.Position;
    command.radius = kSightRadius;
    command.layerMask = mask;
    // For an enemy at (0, 0, 0) and a target at (3, 0, 4) the distance is 5 and the direction
    // (0.6, 0, 0.8). The cast is still AttackRadius long, so a target beyond that range isn't
    // reached.
    const engine::Vec3 towards = record.TargetPosition - record.Position;
    const float distance = engine::math::Magnitude(towards);
    if (distance > engine::math::kEpsilon) {
        command.direction = towards / distance;
        command.distance = record.AttackRadius;
    } else {
        // Dividing by a distance near zero would give a useless direction, so a fixed one stands
        // in and the zero length makes the cast cover no ground.
        command.direction = engine::math::kForward;
        command.distance = 0;
    }
    return command;
}

engine::JobHandle ScheduleMoves(engine::JobExecutor& executor, AliveEnemyManager::RecordArray& records,
                                int count, int batch, engine::JobHandle dependsOn = {}) {
    // The job carries a view of the records, not a copy. The vector must not be resized, cleared
    // or destroyed until the returned handle has completed.
    const AI::MoveAgentJob job{std::span(records)};
    return engine::ParallelFor(
        executor, count, batch, [job](int index) { job.Execute(index); }, dependsOn);
}
}  // namespace

// Loops for as long as the component runs the routine. Both counts are taken once per cycle and
// size the arrays of all later stages, even though enemies may spawn or die between the frames.
engine::Routine AliveEnemyManager::MoveAgents() {
    while (true) {
        CountEnemies();
        if (m_MeleeCount > 0) {
            ScheduleMeleeJob();
            co_await engine::wait::EndOfFrame{};
            // No yield follows, so the melee results are written and the ranged casts scheduled in
            // the same frame.
            CompleteMeleeJob();
        }
        if (m_RangedCount == 0) {
            // With no enemies at all this is the one suspension in the loop; without it the
            // routine would spin and never give the frame back.
            co_await engine::wait::EndOfFrame{};
            continue;
        }
        ScheduleLineOfSightCasts();
        co_await engine::wait::EndOfFrame{};
        ScheduleRangedJob();
        co_await engine::wait::EndOfFrame{};
        CompleteRangedJob();
        co_await engine::wait::EndOfFrame{};
    }
}

void AliveEnemyManager::CountEnemies() {
    m_MeleeCount = 0;
    m_RangedCount = 0;
    for (const EnemyList& list : EnemiesAlive) {
        // Entries whose enemy is gone are left out, but living enemies without a chaser are
        // counted. The count is therefore an upper bound on the slots that get filled.
        const auto alive = static_cast<int>(std::count_if(list.Enemies.begin(), list.Enemies.end(),
                                                          [](const auto& enemy) { return bool(enemy); }));
        (IsRanged(list.Type) ? m_RangedCount : m_MeleeCount) += alive;
    }
}

void AliveEnemyManager::ScheduleMeleeJob() {
    // Assigning fresh values clears the last cycle's contents. Slots that PopulateAgentsArray
    // leaves unfilled keep an empty chaser handle, which CopyBack skips.
    m_MeleeAgents.assign(m_MeleeCount, {});
    m_MeleeRecords.assign(m_MeleeCount, {});
    m_MeleeHits.assign(m_MeleeCount, {});
    PopulateAgentsArray(m_MeleeCount, false, m_MeleeAgents, m_MeleeRecords, m_MeleeHits);
    m_MeleeJob = ScheduleMoves(*m_Executor, m_MeleeRecords, m_MeleeCount, JobSize);
}

void AliveEnemyManager::CompleteMeleeJob() {
    // Waiting comes first because the workers may still be writing the records; only then can they
    // be copied and cleared.
    m_MeleeJob.Complete();
    CopyBack(m_MeleeAgents, m_MeleeRecords);
    m_MeleeAgents.clear();
    m_MeleeRecords.clear();
    m_MeleeHits.clear();
}

void AliveEnemyManager::ScheduleLineOfSightCasts() {
    m_RangedAgents.assign(m_RangedCount, {});
    m_RangedRecords.assign(m_RangedCount, {});
    m_RangedHits.assign(m_RangedCount, {});
    // The hits were just reset and hold no cast results yet. The line of sight set here is
    // provisional and is replaced in RefreshRangedRecordsFromHits.
    PopulateAgentsArray(m_RangedCount, true, m_RangedAgents, m_RangedRecords, m_RangedHits);
    m_Commands.clear();
    // Every record gets a command, even an unfilled one, so that command, hit and chaser share one
    // index.
    for (const AI::FollowTargetData& record : m_RangedRecords)
        m_Commands.push_back(SightCast(record, Mask));
    // Without a physics world no casts are scheduled and the hits keep their reset values.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld()))
        m_CastJob = physics->ScheduleSphereCastBatch(*m_Executor, m_Commands, m_RangedHits, JobSize);
}

void AliveEnemyManager::ScheduleRangedJob() {
    // The hits are read on this thread in the next step, so the casts must be finished here;
    // passing the handle on as a dependency would only hold back the ranged job.
    m_CastJob.Complete();
    RefreshRangedRecordsFromHits();
    m_RangedJob = ScheduleMoves(*m_Executor, m_RangedRecords, m_RangedCount, JobSize, m_CastJob);
}

void AliveEnemyManager::RefreshRangedRecordsFromHits() {
    // The casts were made for stage B's snapshot, so its chasers are the ones paired with the hits,
    // whatever happened to the lists since. A hit's collider may have gone away in between: it is
    // only compared with the colliders of the living players, never followed.
    std::unordered_set<const engine::Collider*> playerColliders;
    for (const AttackablePlayer* player : GetWorld().FindObjectsOfType<AttackablePlayer>())
        for (const engine::Collider* collider : player->GetGameObject().GetComponents<engine::Collider>())
            playerColliders.insert(collider);
    for (std::size_t i = 0; i < m_RangedAgents.size(); ++i) {
        AI::NavMeshAgentFollowTarget* chaser = m_RangedAgents[i].Get();
        if (!chaser) {
            // The slot is blanked and not removed, since removing it would shift later chasers
            // away from their hits.
            m_RangedRecords[i] = {};
            continue;
        }
        // The record is taken anew because a frame has passed since the casts were scheduled. The
        // move job then works from the chaser's present state, and only the sight result comes
        // from the earlier snapshot.
        m_RangedRecords[i] = AI::FollowTargetData(*chaser);
        const engine::Collider* hit = i < m_RangedHits.size() ? m_RangedHits[i].collider : nullptr;
        m_RangedRecords[i].HasLineOfSight = hit && playerColliders.contains(hit);
    }
}

void AliveEnemyManager::CompleteRangedJob() {
    // The arrays stay filled from the casts until this point, as the ranged job and the copy back
    // both use them.
    m_RangedJob.Complete();
    CopyBack(m_RangedAgents, m_RangedRecords);
    m_RangedAgents.clear();
    m_RangedRecords.clear();
    m_Commands.clear();
    m_RangedHits.clear();
}

void AliveEnemyManager::CopyBack(const ChaserArray& agents, const RecordArray& records) {
    for (std::size_t i = 0; i < agents.size() && i < records.size(); ++i) {
        // A chaser may have been destroyed while its job ran; its handle then answers null and the
        // result is dropped.
        if (AI::NavMeshAgentFollowTarget* chaser = agents[i].Get())
            chaser->followTargetData = records[i];
    }
}

const engine::TypeInfo& AliveEnemyManager::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AliveEnemyManager, engine::Component>("AliveEnemyManager", [](auto& t) {
            // These names are the keys under which the two settings are reached through the type
            // information, so renaming one breaks whatever refers to it by name.
            t.Field("JobSize", &AliveEnemyManager::JobSize);
            t.Field("NavmeshIterationsPerFrame", &AliveEnemyManager::NavmeshIterationsPerFrame);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch
