/*
 * Gathers the registration calls of the engine, the game and this app into one sequence. Engine
 * groups run first, then the game's core, UI toolkit, arsenal, enemies, bosses, match, online and
 * menu groups, and last the app's placeholder. Each call stands for a whole group, so the types
 * themselves are listed in the headers' own modules and not here.
 */
#include "TypeRegistration.h"

#include "PlaceholderScreens.h"
#include "core/CoreRuntimeTypes.h"
#include "core/SceneHelperTypes.h"
#include "enemies/EnemyTypes.h"
#include "enemies/bosses/BossKindTypes.h"
#include "enemies/bosses/BossTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "match/MatchTypes.h"
#include "match/hud/MatchHudTypes.h"
#include "menus/MenuTypes.h"
#include "online/OnlineTypes.h"
#include "online/store/StoreTypes.h"
#include "player/ArsenalTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace dunmarch_app {

// The list is written out by hand: a new group needs its own call here, or this function leaves
// its types out.
void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    QuarnSoftware::Dunmarch::RegisterCoreRuntimeTypes();
    QuarnSoftware::Dunmarch::RegisterSceneHelperTypes();
    QuarnSoftware::UI::RegisterUiToolkitTypes();
    QuarnSoftware::Dunmarch::RegisterArsenalTypes();
    QuarnSoftware::Dunmarch::RegisterEnemyTypes();
    QuarnSoftware::Dunmarch::RegisterBossTypes();
    QuarnSoftware::Dunmarch::RegisterBossKindTypes();
    QuarnSoftware::Dunmarch::RegisterMatchTypes();
    QuarnSoftware::Dunmarch::RegisterMatchHudTypes();
    QuarnSoftware::Dunmarch::Social::Playfab::RegisterOnlineTypes();
    QuarnSoftware::Dunmarch::UI::IAP::RegisterStoreTypes();
    QuarnSoftware::Dunmarch::RegisterMenuTypes();
    // Needs no qualifier because it lives in this namespace; it adds PlaceholderTutorial to the
    // global registry.
    RegisterPlaceholderTypes();
}

}  // namespace dunmarch_app
