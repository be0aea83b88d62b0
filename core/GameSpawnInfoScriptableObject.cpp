/*
 * Fills a live spawn asset from a plain recipe and attaches its enemies, bosses and power-up as
 * their loads finish. Setup copies the plain values at once, builds the weight lists without their
 * enemies, and starts one load for each usable name. A completion marks its request done, stores
 * the result there, and calls a handler that moves finished results into the weights or the
 * power-up. The asset's request lists are what keep requests alive, so clearing them or destroying
 * the asset cancels the effect of loads still under way.
 */
#include "core/GameSpawnInfoScriptableObject.h"

#include "core/Constants.h"
#include "core/GameSpawnInfo.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Model {

namespace {

using Dunmarch::Utility::Constants;

// Each area gets its own heap copy, so the live list shares nothing with the recipe's vector and
// stays valid after the recipe is gone.
GameSpawnInfoScriptableObject::SpawnAreaList ShareAreas(
    const std::vector<AI::Utility::SpawnAreaWeight>& areas) {
    GameSpawnInfoScriptableObject::SpawnAreaList shared;
    for (const auto& area : areas)
        shared.push_back(std::make_shared<AI::Utility::SpawnAreaWeight>(area));
    return shared;
}

}  // namespace

// Can be called again on the same asset: the lists are rebuilt, not appended to. Loads may still
// be running when it returns, so enemies and the power-up can be unset for a while.
void GameSpawnInfoScriptableObject::SetupFromGameSpawnInfo(const GameSpawnInfo& info,
                                                           SpawnResourceLoader& loader) {
    // Forgetting the old requests makes their completions no-ops.
    SpawnWeightResourceRequests.clear();
    EnemyScriptableObjectResourceRequests.clear();
    PowerupResourceRequest.reset();

    // Name has to be set before the loads start, because the messages about rejected enemy and
    // power-up names quote it.
    Name = info.Name;
    Description = info.Description;
    Difficulty = info.Difficulty;
    Level = info.Level;
    StartingLevel = info.StartingLevel;
    IsStandardEnemyLinearScaling = info.IsStandardEnemyLinearScaling;
    StandardEnemyLinearDifficulty = info.StandardEnemyLinearDifficulty;
    StandardEnemyCurveDifficulty = info.StandardEnemyCurveDifficulty;
    CreateWeights(info.SpawnWeights, Constants::ENEMIES_PATH, SpawnWeights, SpawnWeightResourceRequests,
                  &GameSpawnInfoScriptableObject::SpawnWeightResourceLoaded, loader);
    SpawnAreaWeights = ShareAreas(info.SpawnAreaWeights);
    InitialEnemiesToSpawn = info.InitialEnemiesToSpawn;
    BaseHealthBonus = info.BaseHealthBonus;
    BaseTimeleftBonus = info.BaseTimeleftBonus;
    IsBossLinearScaling = info.IsBossLinearScaling;
    LinearBossDifficulty = info.LinearBossDifficulty;
    CurveBossDifficulty = info.CurveBossDifficulty;
    // Without this clear, a second setup would append its configurations to those of the first.
    AiConfigs.clear();
    for (const AI::AIConfig& config : info.AiConfigs)
        AiConfigs.push_back(config.Clone());
    // Bosses use the same routine as ordinary enemies but have their own path format, request list
    // and handler, so an index in a boss request refers to BossSpawnWeights only.
    CreateWeights(info.BossSpawnWeights, Constants::BOSS_PATH, BossSpawnWeights,
                  EnemyScriptableObjectResourceRequests, &GameSpawnInfoScriptableObject::BossResourceLoaded,
                  loader);
    BossSpawnAreaWeights = ShareAreas(info.BossSpawnAreaWeights);
    StaticSpawnAreaWeights = info.StaticSpawnAreaWeights;
    BossSpawnLevelInterval = info.BossSpawnLevelInterval;
    BossSpawnCount = info.BossSpawnCount;
    BossSpawnDelay = info.BossSpawnDelay;
    IsTimeLimited = info.IsTimeLimited;
    SpawnRate = info.SpawnRate;
    TimeLimitSeconds = info.TimeLimitSeconds;
    PermanentPowerup = info.PermanentPowerup;
    StartPowerupLoad(info.PowerupName, loader);
}

// The whole list exists before the first load starts, so that a loader answering at once finds
// the weight its request fills.
void GameSpawnInfoScriptableObject::CreateWeights(const std::vector<API::SpawnWeight>& weights,
                                                  const char* pathFormat, SpawnWeightList& live,
                                                  std::vector<std::shared_ptr<EnemyRequest>>& requests,
                                                  void (GameSpawnInfoScriptableObject::*completed)(),
                                                  SpawnResourceLoader& loader) {
    live.clear();
    for (const API::SpawnWeight& weight : weights)
        live.push_back(std::make_shared<AI::Utility::SpawnWeight>(weight));
    // A rejected name skips only the load; its weight stays in the list without an enemy. For the
    // names "A", "b/c", "D" there are three weights but two requests, with WeightIndex 0 and 2,
    // which is why a request stores the index instead of relying on its own position.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::string& name = weights[i].EnemyScriptableObjectName;
        if (!GameSpawnInfo::IsSafeResourceName(name)) {
            engine::Log::Error("Not loading enemy \"" + name + "\" of recipe " + Name +
                               ": not a resource name");
            continue;
        }
        auto request = std::make_shared<EnemyRequest>();
        request->Path = engine::Format(pathFormat, name);
        request->WeightIndex = i;
        // The request must be in the list before the load starts, since a loader that answers at
        // once runs the handler immediately, and the handler looks only at listed requests.
        requests.push_back(request);
        // The request lives only in this asset's list: alive means this asset is alive.
        std::weak_ptr<EnemyRequest> pending = request;
        loader.LoadEnemyAsync(request->Path, [this, pending, completed](SpawnResourceLoader::EnemyPtr enemy) {
            // The lock comes before any use of this: if it fails, the asset may already be
            // destroyed. While it succeeds, done also keeps the request alive through the handler.
            std::shared_ptr<EnemyRequest> done = pending.lock();
            if (!done)
                return;
            // Set before the handler runs, as FillWeights passes over requests that are not done.
            done->IsDone = true;
            done->Asset = std::move(enemy);
            (this->*completed)();
        });
    }
}

void GameSpawnInfoScriptableObject::StartPowerupLoad(const std::string& powerupName,
                                                     SpawnResourceLoader& loader) {
    // Clearing first means that an empty or rejected name leaves no power-up from an earlier
    // setup.
    Powerup = {};
    if (powerupName.empty())
        return;
    if (!GameSpawnInfo::IsSafeResourceName(powerupName)) {
        engine::Log::Error("Not loading power-up \"" + powerupName + "\" of recipe " + Name +
                           ": not a resource name");
        return;
    }
    // Stored in the member before the load starts, because the completion handler reads the member
    // and not the captured pointer.
    PowerupResourceRequest = std::make_shared<PowerupRequest>();
    PowerupResourceRequest->Path = engine::Format(Constants::POWERUPS_PATH, powerupName);
    std::weak_ptr<PowerupRequest> pending = PowerupResourceRequest;
    loader.LoadPowerupAsync(PowerupResourceRequest->Path,
                            [this, pending](SpawnResourceLoader::PowerupPtr powerup) {
                                std::shared_ptr<PowerupRequest> done = pending.lock();
                                if (!done)
                                    return;
                                done->IsDone = true;
                                done->Asset = std::move(powerup);
                                PowerupResourceRequest_completed();
                            });
}

// Every completion walks the whole request list, so this must tolerate unfinished requests and
// weights that were filled earlier. With three requests of which the second finishes first, the
// first pass skips the other two, and later passes pick them up.
void GameSpawnInfoScriptableObject::FillWeights(SpawnWeightList& weights,
                                                const std::vector<std::shared_ptr<EnemyRequest>>& requests) {
    for (const auto& request : requests) {
        if (!request->IsDone || request->WeightIndex >= weights.size())
            continue;
        AI::Utility::SpawnWeight& weight = *weights[request->WeightIndex];
        if (weight.Enemy)
            continue;
        // The name is derived from the request's path, so the reference is given a name even when
        // the load found no resource and Asset is empty.
        weight.Enemy = {ResourceObjectName(request->Path), request->Asset};
    }
}

void GameSpawnInfoScriptableObject::SpawnWeightResourceLoaded() {
    FillWeights(SpawnWeights, SpawnWeightResourceRequests);
}

void GameSpawnInfoScriptableObject::BossResourceLoaded() {
    FillWeights(BossSpawnWeights, EnemyScriptableObjectResourceRequests);
}

void GameSpawnInfoScriptableObject::PowerupResourceRequest_completed() {
    // The handler is public and may be called with no load started or with one still running; in
    // both cases Powerup is left as it is.
    if (!PowerupResourceRequest || !PowerupResourceRequest->IsDone)
        return;
    Powerup = {ResourceObjectName(PowerupResourceRequest->Path), PowerupResourceRequest->Asset};
}

}  // namespace QuarnSoftware::Dunmarch::Model
