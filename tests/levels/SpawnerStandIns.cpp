#include "SpawnerStandIns.h"

#include "core/CoreRuntimeTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"

namespace levels_test {

const engine::TypeInfo& RoundSpawner::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RoundSpawner, engine::Component>("RoundSpawner", [](auto& t) {
            t.Field("CorrectlyOrderedSpawnAreas", &RoundSpawner::CorrectlyOrderedSpawnAreas);
            t.Field("NavMeshLinks", &RoundSpawner::NavMeshLinks);
        });
    return type;
}

const engine::TypeInfo& BossSpawner::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BossSpawner, engine::Component>(
        "BossSpawner", [](auto& t) { t.Field("SpawnAreas", &BossSpawner::SpawnAreas); });
    return type;
}

void RegisterLevelSceneTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterRenderTypes();
    QuarnSoftware::Dunmarch::RegisterCoreRuntimeTypes();
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    if (!registry.Find("RoundSpawner"))
        registry.Add<RoundSpawner>();
    if (!registry.Find("BossSpawner"))
        registry.Add<BossSpawner>();
}

}  // namespace levels_test
