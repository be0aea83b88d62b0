#pragma once
// A spawn recipe as the match plays it: one configuration asset per difficulty, or a fresh asset
// filled from a received recipe (SetupFromGameSpawnInfo). Enemy, boss and power-up resources are
// loaded asynchronously; each request remembers the weight it fills, and a second fill forgets
// the requests of the first, whose completions are then ignored.
//
// Not copyable or movable: pending completions refer to the asset. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/AIConfig.h"
#include "core/BurstSpawnConfigScriptableObject.h"
#include "core/CurveDifficultyMultiplier.h"
#include "core/Difficulty.h"
#include "core/LinearDifficultyMultiplier.h"
#include "core/SpawnAreaWeight.h"
#include "core/SpawnResourceLoader.h"
#include "core/SpawnWeight.h"

namespace QuarnSoftware::Dunmarch::Model {

class GameSpawnInfo;

// One asynchronous load of a resource.
template <class T>
struct ResourceRequest {
    std::string Path;
    // Index of the weight this load fills, in its own list.
    std::size_t WeightIndex = 0;
    bool IsDone = false;
    // Empty when the resource does not exist.
    std::shared_ptr<const T> Asset;
};

class GameSpawnInfoScriptableObject {
public:
    using SpawnWeightList = std::vector<std::shared_ptr<AI::Utility::SpawnWeight>>;
    using SpawnAreaList = std::vector<std::shared_ptr<AI::Utility::SpawnAreaWeight>>;
    using EnemyRequest = ResourceRequest<AI::EnemyScriptableObject>;
    using PowerupRequest = ResourceRequest<PowerupTemplate>;

    GameSpawnInfoScriptableObject() = default;
    GameSpawnInfoScriptableObject(const GameSpawnInfoScriptableObject&) = delete;
    GameSpawnInfoScriptableObject& operator=(const GameSpawnInfoScriptableObject&) = delete;

    // Fills the asset from a received recipe and starts the loads of its enemies, bosses and
    // power-up. Bursts and StaticBossSpawnAreaWeights are not carried over. Names that are not
    // safe resource names are not loaded (logged).
    void SetupFromGameSpawnInfo(const GameSpawnInfo& gameSpawnInfo, SpawnResourceLoader& loader);

    // Completion handlers: fill every still unset weight whose request has finished.
    void SpawnWeightResourceLoaded();
    void BossResourceLoaded();
    void PowerupResourceRequest_completed();

    // The asset's object name (its resource name).
    std::string ObjectName;

    Model::Difficulty Difficulty = Model::Difficulty::Classic;
    std::string Name;
    std::string Description;
    std::string Level = "Testing";
    int StartingLevel = 1;
    bool IsStandardEnemyLinearScaling = false;
    LinearDifficultyMultiplier StandardEnemyLinearDifficulty;
    CurveDifficultyMultiplier StandardEnemyCurveDifficulty;
    SpawnWeightList SpawnWeights;
    // Matched by position to the level's spawn areas.
    SpawnAreaList SpawnAreaWeights;
    bool StaticSpawnAreaWeights = false;
    bool IsBurstSpawnEnabled = false;
    std::shared_ptr<const BurstSpawnConfigScriptableObject> BurstSpawnConfig;
    int InitialEnemiesToSpawn = 0;
    int BaseHealthBonus = 0;
    int BaseTimeleftBonus = 0;
    bool IsBossLinearScaling = false;
    LinearDifficultyMultiplier LinearBossDifficulty;
    CurveDifficultyMultiplier CurveBossDifficulty;
    SpawnWeightList BossSpawnWeights;
    SpawnAreaList BossSpawnAreaWeights;
    // No operation reads it.
    bool StaticBossSpawnAreaWeights = false;
    int BossSpawnLevelInterval = 3;
    int BossSpawnCount = 1;
    // The i-th boss of a boss round comes i times this many seconds after the round starts.
    int BossSpawnDelay = 7;
    std::vector<AI::AIConfig> AiConfigs;
    bool IsTimeLimited = false;
    // Seconds between spawns.
    float SpawnRate = 1.8f;
    float TimeLimitSeconds = 180.0f;
    bool PermanentPowerup = false;
    ResourceRef<PowerupTemplate> Powerup;
    std::shared_ptr<PowerupRequest> PowerupResourceRequest;
    std::vector<std::shared_ptr<EnemyRequest>> EnemyScriptableObjectResourceRequests;
    std::vector<std::shared_ptr<EnemyRequest>> SpawnWeightResourceRequests;

private:
    void CreateWeights(const std::vector<API::SpawnWeight>& weights, const char* pathFormat,
                       SpawnWeightList& live, std::vector<std::shared_ptr<EnemyRequest>>& requests,
                       void (GameSpawnInfoScriptableObject::*completed)(), SpawnResourceLoader& loader);
    void StartPowerupLoad(const std::string& powerupName, SpawnResourceLoader& loader);
    static void FillWeights(SpawnWeightList& weights,
                            const std::vector<std::shared_ptr<EnemyRequest>>& requests);
};

}  // namespace QuarnSoftware::Dunmarch::Model
