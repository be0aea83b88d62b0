/*
 * Enters the component types of core into the one global type registry, in a single function. The
 * includes supply the complete class definitions that the calls name, so a new component needs its
 * header here as well as its own Add line.
 */
#include "core/CoreRuntimeTypes.h"

#include "core/AnimationGameObjectDestroyer.h"
#include "core/AutoReaddToPoolOnDisable.h"
#include "core/FramerateLimiter.h"
#include "core/LevelProgressBar.h"
#include "core/PausableTimedDisable.h"
#include "core/Pauser.h"
#include "core/PlatformGraphicsCustomizer.h"
#include "core/PlatformObjectDestroyers.h"
#include "core/PoolableObject.h"
#include "core/ReparentConditions.h"
#include "core/ReparentToPoolOnDisable.h"
#include "core/Reparenter.h"
#include "core/ResetPlayerPrefs.h"
#include "core/SceneLoader.h"
#include "core/SimpleProgressBar.h"
#include "core/SimpleTimedDisable.h"
#include "core/SplashScreenLoader.h"
#include "core/TimedDisable.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch {

void RegisterCoreRuntimeTypes() {
    // Bound by reference so that the additions land in the shared registry and not in a local
    // copy.
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<Utility::Pausable>();
    registry.Add<Utility::Pauser>();
    registry.Add<Utility::PausableTimedDisable>();
    registry.Add<Utility::SimpleTimedDisable>();
    registry.Add<Utility::AnimationGameObjectDestroyer>();
    registry.Add<ObjectPools::PoolableObject>();
    registry.Add<ObjectPools::AutoReaddToPoolOnDisable>();
    registry.Add<ObjectPools::ReparentToPoolOnDisable>();
    registry.Add<ObjectPools::TimedDisable>();
    registry.Add<UI::SimpleProgressBar>();
    registry.Add<UI::LevelProgressBar>();
    registry.Add<Utility::PlatformGraphicsCustomizer>();
    registry.Add<Utility::FramerateLimiter>();
    registry.Add<NonMobileDestroyer>();
    registry.Add<Utility::NoControllerObjectDestroyer>();
    registry.Add<Utility::ControllerEnabledObjectDestroyer>();
    // Spelled out from QuarnSoftware because a plain Utility inside this namespace means
    // Dunmarch::Utility, as in the lines above. Shortening it would look for the class in the
    // wrong namespace.
    registry.Add<QuarnSoftware::Utility::PlatformObjectDestroyer>();
    registry.Add<QuarnSoftware::Utility::ReparentCondition>();
    registry.Add<QuarnSoftware::Utility::PlatformReparentCondition>();
    registry.Add<QuarnSoftware::Utility::PlayerPrefsReparentCondition>();
    registry.Add<QuarnSoftware::Utility::Reparenter>();
    registry.Add<QuarnSoftware::Utility::ResetPlayerPrefs>();
    registry.Add<Utility::SplashScreenLoader>();
    registry.Add<Utility::SceneLoader>();
}

}  // namespace QuarnSoftware::Dunmarch
