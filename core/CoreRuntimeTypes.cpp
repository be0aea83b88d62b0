#include "core/CoreRuntimeTypes.h"

#include "core/AnimationGameObjectDestroyer.h"
#include "core/AutoReaddToPoolOnDisable.h"
#include "core/PausableTimedDisable.h"
#include "core/Pauser.h"
#include "core/PoolableObject.h"
#include "core/ReparentToPoolOnDisable.h"
#include "core/SimpleTimedDisable.h"
#include "core/TimedDisable.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch {

void RegisterCoreRuntimeTypes() {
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
}

}  // namespace QuarnSoftware::Dunmarch
