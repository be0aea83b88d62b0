// Field tables of the small records of a spawn recipe.
#include "core/AIConfig.h"
#include "core/BurstSpawnConfig.h"
#include "core/BurstSpawnConfigScriptableObject.h"
#include "core/SpawnAreaWeight.h"

const engine::TypeInfo& BurstSpawnConfig::StaticType() {
    // The local static is built on the first call and shared by all later ones, so the returned
    // reference stays valid and the table does not depend on the order in which other globals are
    // initialized. The other tables below work the same way.
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<BurstSpawnConfig>("BurstSpawnConfig", [](auto& t) {
            // Each text is the name the table knows a field by. It is separate from the C++ member
            // name, so renaming a member does not rename its entry.
            t.Field("SpawnDelay", &BurstSpawnConfig::SpawnDelay)
                .Field("StartLevel", &BurstSpawnConfig::StartLevel)
                .Field("SpawnCount", &BurstSpawnConfig::SpawnCount)
                .Field("IncrementalDelay", &BurstSpawnConfig::IncrementalDelay);
        });
    return type;
}

namespace QuarnSoftware::Dunmarch::Model {

const engine::TypeInfo& BurstSpawnConfigScriptableObject::StaticType() {
    using B = BurstSpawnConfigScriptableObject;
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<B>("BurstSpawnConfigScriptableObject",
                                  [](auto& t) { t.Field("BurstSpawnConfigs", &B::BurstSpawnConfigs); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model

namespace QuarnSoftware::Dunmarch::AI {

const engine::TypeInfo& AIConfig::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<AIConfig>("AIConfig", [](auto& t) {
        t.Field("AiType", &AIConfig::AiType).Field("LevelToStartJumping", &AIConfig::LevelToStartJumping);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::AI::Utility {

const engine::TypeInfo& SpawnAreaWeight::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<SpawnAreaWeight>("SpawnAreaWeight", [](auto& t) {
            // SpawnArea has no entry because it holds a level object that the spawner sets at run
            // time. Areas are matched by position: the third weight of a recipe goes with the
            // third area of the level, so reordering the weights moves them to other areas.
            t.Field("Weight", &SpawnAreaWeight::Weight)
                .Field("MaxWeight", &SpawnAreaWeight::MaxWeight)
                .Field("MinWeight", &SpawnAreaWeight::MinWeight)
                .Field("StartSpawningAtLevel", &SpawnAreaWeight::StartSpawningAtLevel);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
