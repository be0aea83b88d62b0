#pragma once
// A scarab that a thrown object becomes (the Mummy): an add that chases the boss's target at once,
// registered as "Spawned Scarab" whatever its configuration's name, and that disappears when its
// timed disable runs out (its countdown bar beside the boss's health bar).

#include <string>

#include "core/PausableTimedDisable.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/bosses/SpawnedThrownObject.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshTypes.h"

namespace QuarnSoftware::UI::Utility {
class SimpleProgressBar;
}
namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
class NavMeshAgentFollowTarget;
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

class ScarabThrownObject : public SpawnedThrownObject {
    DUNMARCH_COMPONENT(ScarabThrownObject)
public:
    static constexpr const char* SCARAB_NAME = "Spawned Scarab";

    // Scene; the Enemy on this object when left empty.
    engine::Handle<AI::Enemy> ScarabEnemy;
    // The scarab's configuration asset.
    engine::AssetRef<AI::EnemyScriptableObject> EnemyScriptableObject;
    engine::Handle<::QuarnSoftware::UI::Utility::SimpleProgressBar> TimeleftBar;
    // Ends the scarab's life.
    engine::Handle<Dunmarch::Utility::PausableTimedDisable> PausableTimedDisable;
    engine::Handle<AI::NavMeshAgentFollowTarget> Agent;
    // Not used.
    engine::NavMeshHit hit;
    engine::Handle<Bosses::BaseBoss> Boss;

    void Setup(Bosses::BaseBoss& Boss) override;

protected:
    void OnCreate() override;
    // Back to the pool; the bar is hidden.
    void OnDisabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
