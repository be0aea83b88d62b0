/*
 * Enters the scene helper components of core into the process-wide type registry, one Add per
 * class. Each Add needs the complete class, which is why the header of every helper is included
 * here. The function keeps no state of its own; it has to run before the first scene or template
 * that names one of these types is read.
 */
#include "core/SceneHelperTypes.h"

#include "core/DelayedAnimationPlayer.h"
#include "core/DisableOnPlayerEnter.h"
#include "core/FaceCamera.h"
#include "core/FadeObjectTrigger.h"
#include "core/FallToFloor.h"
#include "core/FollowTarget.h"
#include "core/FollowTargetOnGround.h"
#include "core/GameLeaver.h"
#include "core/GunSlotUnlocker.h"
#include "core/LineStickToPoints.h"
#include "core/LookAtTarget.h"
#include "core/PlayerBody.h"
#include "core/RandomObjectRotator.h"
#include "core/ScaleAtDistance.h"
#include "core/SpinOnAxis.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch {

void RegisterSceneHelperTypes() {
    auto& registry = engine::TypeRegistry::Global();
    // A new helper needs its header included above and its own line in this list.
    registry.Add<PlayerBody>();
    registry.Add<Utility::FollowTarget>();
    registry.Add<Utility::FollowTargetOnGround>();
    registry.Add<Utility::FallToFloor>();
    registry.Add<Utility::LookAtTarget>();
    registry.Add<Utility::FaceCamera>();
    registry.Add<Utility::RandomObjectRotator>();
    registry.Add<Utility::SpinOnAxis>();
    registry.Add<Utility::ScaleAtDistance>();
    registry.Add<Utility::DelayedAnimationPlayer>();
    registry.Add<Utility::DisableOnPlayerEnter>();
    registry.Add<Utility::FadeObjectTrigger>();
    registry.Add<Utility::LineStickToPoints>();
    registry.Add<GameLeaver>();
    registry.Add<GunSlotUnlocker>();
}

}  // namespace QuarnSoftware::Dunmarch
