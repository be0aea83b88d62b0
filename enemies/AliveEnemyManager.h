#pragma once
// The match scene's registry of living enemies, one list per enemy kind, and the movement pipeline
// of every registered enemy.
//
// Registry: spawners call OnEnemySpawn and OnEnemyDie; the first enemy of a kind raises
// OnFirstEnemySpawn(kind), the list becoming empty raises OnAllEnemiesDied(kind).
//
// Movement (MoveAgents, a routine started with the component; one stage per frame, each yield
// waiting for the end of the frame):
//   A  count melee and ranged enemies; snapshot the melee records and schedule their job
//   B  complete it and copy the records back; snapshot the ranged records and schedule one batch
//      of sphere casts towards their targets (line of sight)
//   C  complete the casts; pair the i-th hit with the i-th ranged chaser of stage B's snapshot and
//      schedule the ranged job
//   D  complete it and copy the records back
// Stages without enemies are skipped: four frames per cycle with both kinds, three with ranged
// only, two with melee only, one with none. The jobs run on the executor (the shared thread pool
// unless SetJobExecutor gave another); no enemy object is touched off the main thread.

#include <string>
#include <string_view>
#include <vector>

#include "enemies/FollowTargetData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/jobs/JobHandle.h"
#include "engine/physics/PhysicsTypes.h"

namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
class NavMeshAgentFollowTarget;
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch {

class AliveEnemyManager : public engine::Component {
    DUNMARCH_COMPONENT(AliveEnemyManager)
public:
    // (the kind name)
    using EnemyTypeEvent = engine::Event<const std::string&>;
    using ChaserArray = std::vector<engine::Handle<AI::NavMeshAgentFollowTarget>>;
    using RecordArray = std::vector<AI::FollowTargetData>;
    using HitArray = std::vector<engine::RaycastHit>;

    struct EnemyList {
        std::string Type;
        std::vector<engine::Handle<AI::Enemy>> Enemies;
    };

    // Batch size of the jobs and the least casts per cast job.
    int JobSize = 10;
    // Path-search iterations per frame given to the navigation system at start.
    int NavmeshIterationsPerFrame = 250;
    // The kinds in their fixed order; names outside it are never tracked.
    std::vector<EnemyList> EnemiesAlive;
    // "Default", "Player" and "GOTerrain": what blocks a ranged enemy's line of sight.
    std::uint32_t Mask = 0;
    EnemyTypeEvent OnAllEnemiesDied;
    EnemyTypeEvent OnFirstEnemySpawn;

    AliveEnemyManager();
    ~AliveEnemyManager() override;

    void OnEnemySpawn(AI::Enemy& enemy);
    void OnEnemyDie(AI::Enemy& enemy, const std::string& PlayerId, const engine::Vec3& Position);
    // Bosses are enemies; both forward.
    void OnBossDie(AI::Enemy& Boss, const std::string& PlayerId, const engine::Vec3& Position);
    void OnBossSpawn(AI::Enemy& Boss);
    // True exactly for "Ranged Enemy" and "Mummy".
    static bool IsRanged(std::string_view EnemyType);
    // The living enemies of a kind; nullptr for a name that is not a kind.
    const std::vector<engine::Handle<AI::Enemy>>* EnemiesOf(std::string_view EnemyType) const;

    // Fills the first enemiesAlive entries of the arrays from the kinds whose IsRanged equals
    // OnlyRangedEnemies, in kind order and list order, skipping enemies that are gone or have no
    // chaser; entries past the last enemy keep their contents. Answers how many were filled.
    int PopulateAgentsArray(int enemiesAlive, bool OnlyRangedEnemies, ChaserArray& agents,
                            RecordArray& records, const HitArray& hits);

    // Where the jobs run; the executor must outlive the component. Tests give an InlineExecutor.
    void SetJobExecutor(engine::JobExecutor& executor) { m_Executor = &executor; }

protected:
    void OnStart() override;
    void OnDisabled() override;
    virtual engine::Routine MoveAgents();

private:
    EnemyList* FindList(std::string_view EnemyType);
    void CountEnemies();
    void ScheduleMeleeJob();
    void CompleteMeleeJob();
    void ScheduleLineOfSightCasts();
    void ScheduleRangedJob();
    void CompleteRangedJob();
    void RefreshRangedRecordsFromHits();
    static void CopyBack(const ChaserArray& agents, const RecordArray& records);
    void CompletePendingJobs();

    engine::PoolExecutor m_PoolExecutor;
    engine::JobExecutor* m_Executor = &m_PoolExecutor;

    // The movement routine's state; arrays live until their job has completed.
    int m_MeleeCount = 0;
    int m_RangedCount = 0;
    ChaserArray m_MeleeAgents;
    RecordArray m_MeleeRecords;
    HitArray m_MeleeHits;
    ChaserArray m_RangedAgents;
    RecordArray m_RangedRecords;
    std::vector<engine::SphereCastCommand> m_Commands;
    HitArray m_RangedHits;
    engine::JobHandle m_MeleeJob;
    engine::JobHandle m_CastJob;
    engine::JobHandle m_RangedJob;
};

}  // namespace QuarnSoftware::Dunmarch
