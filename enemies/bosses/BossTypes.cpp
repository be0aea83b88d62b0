/*
 * Adds the boss framework's types one by one to the global type registry. The types come from
 * several namespaces: most are in AI::Bosses or its Throwables, JumpAttackRadius is directly in AI
 * and SpawnEnemiesAfterDelay in Utility.
 */
#include "enemies/bosses/BossTypes.h"

#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossAdd.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossRangedAttackRadius.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "enemies/bosses/PoisonCloudSpawnedThrownObject.h"
#include "enemies/bosses/ScarabThrownObject.h"
#include "enemies/bosses/SpawnEnemiesAfterDelay.h"
#include "enemies/bosses/SpawnEnemiesAtLocation.h"
#include "enemies/bosses/SpiderAddAttackListener.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "enemies/bosses/ThrowableObject.h"

namespace QuarnSoftware::Dunmarch {

void RegisterBossTypes() {
    // Held by reference, so that the types land in the global registry and not in a copy.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<AI::Bosses::BaseBoss>();
    registry.Add<AI::Bosses::BossAttackRadius>();
    registry.Add<AI::Bosses::BossRangedAttackRadius>();
    registry.Add<AI::JumpAttackRadius>();
    registry.Add<AI::Bosses::BossAdd>();
    registry.Add<AI::Bosses::SpawnEnemiesAtLocation>();
    registry.Add<AI::Bosses::SpiderAddAttackListener>();
    registry.Add<AI::Bosses::Throwables::ThrowObjectInRadius>();
    registry.Add<AI::Bosses::Throwables::ThrowableObject>();
    // This type has no include of its own here; its declaration arrives through one of the other
    // headers.
    registry.Add<AI::Bosses::Throwables::SpawnedThrownObject>();
    registry.Add<AI::Bosses::Throwables::PoisonCloudSpawnedThrownObject>();
    registry.Add<AI::Bosses::Throwables::ScarabThrownObject>();
    registry.Add<Utility::SpawnEnemiesAfterDelay>();
}

}  // namespace QuarnSoftware::Dunmarch
