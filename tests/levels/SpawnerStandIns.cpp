#include "SpawnerStandIns.h"
#include "core/SceneHelperTypes.h"
#include "enemies/EnemyTypes.h"
#include "enemies/bosses/BossKindTypes.h"
#include "enemies/bosses/BossTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/UiTypes.h"
#include "match/MatchTypes.h"
#include "match/hud/MatchHudTypes.h"
#include "menus/MenuTypes.h"
#include "online/OnlineTypes.h"
#include "online/store/StoreTypes.h"
#include "player/ArsenalTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"

#include "core/CoreRuntimeTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"

namespace levels_test {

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
    // The recipes name the bosses; their records load with the level.
    QuarnSoftware::Dunmarch::RegisterBossTypes();
    QuarnSoftware::Dunmarch::RegisterBossKindTypes();
    QuarnSoftware::Dunmarch::RegisterMatchTypes();
    QuarnSoftware::Dunmarch::RegisterMatchHudTypes();
    // The end-of-match screen's backend, its leaderboard page and the extra-life offer.
    QuarnSoftware::Dunmarch::Social::Playfab::RegisterOnlineTypes();
    QuarnSoftware::Dunmarch::UI::IAP::RegisterStoreTypes();
    QuarnSoftware::Dunmarch::RegisterMenuTypes();
}

}  // namespace levels_test
