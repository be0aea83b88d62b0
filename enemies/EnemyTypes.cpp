/*
 * Gathers the enemy side's type registrations in one function, which hands each component and
 * configuration type to the global registry. The long include list is needed because every type
 * must be complete where it is added.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/AliveEnemyManager.h"
#include "enemies/AttackRadius.h"
#include "enemies/BossScriptableObject.h"
#include "enemies/BurnEnemyOverTime.h"
#include "enemies/BurnableEnemy.h"
#include "enemies/ConstantAreaDamage.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/ExplodeOnDeathAction.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"
#include "enemies/NavMeshAgentMover.h"
#include "enemies/RangeAttackRadius.h"
#include "enemies/SlowableArea.h"
#include "enemies/SlowableEnemy.h"

namespace QuarnSoftware::Dunmarch {

void RegisterEnemyTypes() {
    // A new enemy component or configuration type needs its own Add line here before scenes,
    // templates or assets can refer to it by name. Defining its StaticType does not by itself put
    // it in this list.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<AI::EnemyScriptableObject>();
    registry.Add<AI::Bosses::BossScriptableObject>();
    registry.Add<AI::Enemy>();
    registry.Add<AI::NavMeshAgentFollowTarget>();
    registry.Add<AI::NavMeshAgentFollowTargetAtDistance>();
    registry.Add<AI::NavMeshAgentMover>();
    registry.Add<AliveEnemyManager>();
    registry.Add<AI::AttackRadius>();
    registry.Add<AI::RangeAttackRadius>();
    registry.Add<AI::EnemyBullet>();
    registry.Add<AI::ExplodeOnDeathAction>();
    registry.Add<AI::BurnableEnemy>();
    registry.Add<AI::BurnEnemyOverTime>();
    registry.Add<AI::ConstantAreaDamage>();
    registry.Add<AI::SlowableArea>();
    registry.Add<AI::SlowableEnemy>();
}

}  // namespace QuarnSoftware::Dunmarch
