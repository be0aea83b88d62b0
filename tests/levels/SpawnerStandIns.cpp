#include "core/SceneHelperTypes.h"
#include "enemies/EnemyTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/UiTypes.h"
#include "match/MatchTypes.h"
#include "player/ArsenalTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"
#include "SpawnerStandIns.h"

#include "core/CoreRuntimeTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"

namespace levels_test {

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
    // The match objects of the levels: the player, the enemies and the match's own pieces.
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    QuarnSoftware::UI::RegisterUiToolkitTypes();
    QuarnSoftware::Dunmarch::RegisterSceneHelperTypes();
    QuarnSoftware::Dunmarch::RegisterArsenalTypes();
    QuarnSoftware::Dunmarch::RegisterEnemyTypes();
    QuarnSoftware::Dunmarch::RegisterMatchTypes();
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    if (!registry.Find("BossSpawner"))
        registry.Add<BossSpawner>();
}

}  // namespace levels_test
