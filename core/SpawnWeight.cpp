/*
 * Converts spawn weights between the data record, which names its enemy by text, and the live
 * weight, which can hold the loaded enemy. Both directions copy the four numbers unchanged, and
 * the live side loads the enemy through the given loader only when asked.
 */
#include "core/SpawnWeight.h"

#include "core/ApiSpawnWeight.h"
#include "core/Constants.h"
#include "core/SpawnResourceLoader.h"
#include "engine/base/Format.h"

namespace QuarnSoftware::Dunmarch::AI::Utility {

SpawnWeight::SpawnWeight(const Model::API::SpawnWeight& weight)
    : Weight(weight.Weight),
      MaxWeight(weight.MaxWeight),
      MinWeight(weight.MinWeight),
      StartSpawningAtLevel(weight.StartSpawningAtLevel) {}

SpawnWeight::SpawnWeight(const Model::API::SpawnWeight& weight, bool loadEnemy,
                         Model::SpawnResourceLoader& loader)
    : SpawnWeight(weight) {
    if (!loadEnemy)
        return;
    // The name "Simple Enemy" gives the path "Enemies/Simple Enemy" and the object name "Simple
    // Enemy".
    std::string path =
        engine::Format(Dunmarch::Utility::Constants::ENEMIES_PATH, weight.EnemyScriptableObjectName);
    // The object name is filled even when the load answers empty, so test Enemy itself to learn
    // whether the resource exists.
    Enemy = {Model::ResourceObjectName(path), loader.LoadEnemy(path)};
}

}  // namespace QuarnSoftware::Dunmarch::AI::Utility

namespace QuarnSoftware::Dunmarch::Model::API {

// The enemy name comes out empty for a live weight whose Enemy was never set.
SpawnWeight::SpawnWeight(const AI::Utility::SpawnWeight& live)
    : EnemyScriptableObjectName(live.Enemy.ObjectName),
      Weight(live.Weight),
      MaxWeight(live.MaxWeight),
      MinWeight(live.MinWeight),
      StartSpawningAtLevel(live.StartSpawningAtLevel) {}

const engine::TypeInfo& SpawnWeight::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<SpawnWeight>("SpawnWeight", [](auto& t) {
        t.Field("EnemyScriptableObjectName", &SpawnWeight::EnemyScriptableObjectName)
            .Field("Weight", &SpawnWeight::Weight)
            .Field("MaxWeight", &SpawnWeight::MaxWeight)
            .Field("MinWeight", &SpawnWeight::MinWeight)
            .Field("StartSpawningAtLevel", &SpawnWeight::StartSpawningAtLevel);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model::API
