/*
 * Turns a live spawn asset into the plain recipe and describes that recipe's fields to the
 * engine's type system. The constructor copies simple values straight across, turns the asset's
 * lists of shared pointers into lists of values, and reduces the power-up to a name. StaticType
 * holds the table of keys and members that FromJson reads with, so a new member must be added
 * there as well before JSON can fill it.
 */
#include "core/GameSpawnInfo.h"

#include "core/GameSpawnInfoScriptableObject.h"
#include "engine/base/Text.h"

namespace QuarnSoftware::Dunmarch::Model {

namespace {

// Null entries are skipped before the dereference, so the result can be shorter than the asset's
// list. The remaining weights keep their order.
std::vector<API::SpawnWeight> ToApiWeights(const GameSpawnInfoScriptableObject::SpawnWeightList& weights) {
    std::vector<API::SpawnWeight> result;
    for (const auto& weight : weights) {
        if (weight)
            result.emplace_back(*weight);
    }
    return result;
}

// The areas are copied out of their shared pointers, so replacing an area in the asset later does
// not change the recipe. Nulls are skipped here too.
std::vector<AI::Utility::SpawnAreaWeight> CopyAreas(
    const GameSpawnInfoScriptableObject::SpawnAreaList& areas) {
    std::vector<AI::Utility::SpawnAreaWeight> result;
    for (const auto& area : areas) {
        if (area)
            result.push_back(*area);
    }
    return result;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order of this list,
// so keep the two in step. For the power-up, an object named "Usable Grenade" gives the
// PowerupName "Grenade", the short form that SetupFromGameSpawnInfo puts into a resource path; an
// empty object name stays empty and means no power-up.
GameSpawnInfo::GameSpawnInfo(const GameSpawnInfoScriptableObject& asset)
    : Difficulty(asset.Difficulty),
      Name(asset.ObjectName),
      Description(asset.Description),
      StartingLevel(asset.StartingLevel),
      Level(asset.Level),
      IsStandardEnemyLinearScaling(asset.IsStandardEnemyLinearScaling),
      StandardEnemyLinearDifficulty(asset.StandardEnemyLinearDifficulty),
      StandardEnemyCurveDifficulty(asset.StandardEnemyCurveDifficulty),
      SpawnWeights(ToApiWeights(asset.SpawnWeights)),
      SpawnAreaWeights(CopyAreas(asset.SpawnAreaWeights)),
      StaticSpawnAreaWeights(asset.StaticSpawnAreaWeights),
      IsBurstSpawnEnabled(asset.IsBurstSpawnEnabled),
      InitialEnemiesToSpawn(asset.InitialEnemiesToSpawn),
      BaseHealthBonus(asset.BaseHealthBonus),
      BaseTimeleftBonus(asset.BaseTimeleftBonus),
      IsBossLinearScaling(asset.IsBossLinearScaling),
      LinearBossDifficulty(asset.LinearBossDifficulty),
      CurveBossDifficulty(asset.CurveBossDifficulty),
      BossSpawnWeights(ToApiWeights(asset.BossSpawnWeights)),
      BossSpawnAreaWeights(CopyAreas(asset.BossSpawnAreaWeights)),
      BossSpawnLevelInterval(asset.BossSpawnLevelInterval),
      BossSpawnCount(asset.BossSpawnCount),
      BossSpawnDelay(asset.BossSpawnDelay),
      IsTimeLimited(asset.IsTimeLimited),
      SpawnRate(asset.SpawnRate),
      TimeLimitSeconds(asset.TimeLimitSeconds),
      PermanentPowerup(asset.PermanentPowerup),
      PowerupName(engine::ReplaceAll(asset.Powerup.ObjectName, "Usable ", "")) {
    // The flag may be set on an asset that has no burst configuration, so the pointer is tested
    // before it is followed. If either is missing, the burst list stays empty.
    if (IsBurstSpawnEnabled && asset.BurstSpawnConfig)
        BurstSpawnConfigs = asset.BurstSpawnConfig->BurstSpawnConfigs;
    for (const AI::AIConfig& config : asset.AiConfigs)
        AiConfigs.push_back(config.Clone());
}

std::optional<engine::DateTime> GameSpawnInfo::GetResetTime() const {
    return engine::ParseIso8601(ResetTime);
}

const engine::TypeInfo& GameSpawnInfo::StaticType() {
    using G = GameSpawnInfo;
    // A function-local static is built on the first call, once even when threads race for it, and
    // every later call returns the same record.
    static const engine::TypeInfo type = engine::TypeInfo::Make<G>("GameSpawnInfo", [](auto& t) {
        // Each string is the key looked up in the JSON, so changing one changes which recipes are
        // understood. ResetTime and StaticBossSpawnAreaWeights are listed although the constructor
        // above leaves them alone, because a received recipe can carry them.
        t.Field("Difficulty", &G::Difficulty)
            .Field("Name", &G::Name)
            .Field("Description", &G::Description)
            .Field("StartingLevel", &G::StartingLevel)
            .Field("Level", &G::Level)
            .Field("IsStandardEnemyLinearScaling", &G::IsStandardEnemyLinearScaling)
            .Field("StandardEnemyLinearDifficulty", &G::StandardEnemyLinearDifficulty)
            .Field("StandardEnemyCurveDifficulty", &G::StandardEnemyCurveDifficulty)
            .Field("SpawnWeights", &G::SpawnWeights)
            .Field("SpawnAreaWeights", &G::SpawnAreaWeights)
            .Field("StaticSpawnAreaWeights", &G::StaticSpawnAreaWeights)
            .Field("IsBurstSpawnEnabled", &G::IsBurstSpawnEnabled)
            .Field("BurstSpawnConfigs", &G::BurstSpawnConfigs)
            .Field("InitialEnemiesToSpawn", &G::InitialEnemiesToSpawn)
            .Field("BaseHealthBonus", &G::BaseHealthBonus)
            .Field("BaseTimeleftBonus", &G::BaseTimeleftBonus)
            .Field("AiConfigs", &G::AiConfigs)
            .Field("IsBossLinearScaling", &G::IsBossLinearScaling)
            .Field("LinearBossDifficulty", &G::LinearBossDifficulty)
            .Field("CurveBossDifficulty", &G::CurveBossDifficulty)
            .Field("BossSpawnWeights", &G::BossSpawnWeights)
            .Field("BossSpawnAreaWeights", &G::BossSpawnAreaWeights)
            .Field("StaticBossSpawnAreaWeights", &G::StaticBossSpawnAreaWeights)
            .Field("BossSpawnLevelInterval", &G::BossSpawnLevelInterval)
            .Field("BossSpawnCount", &G::BossSpawnCount)
            .Field("BossSpawnDelay", &G::BossSpawnDelay)
            .Field("IsTimeLimited", &G::IsTimeLimited)
            .Field("SpawnRate", &G::SpawnRate)
            .Field("TimeLimitSeconds", &G::TimeLimitSeconds)
            .Field("PermanentPowerup", &G::PermanentPowerup)
            .Field("PowerupName", &G::PowerupName)
            .Field("ResetTime", &G::ResetTime);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
