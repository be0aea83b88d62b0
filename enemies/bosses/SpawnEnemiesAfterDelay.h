#pragma once
// An egg that a thrown object becomes (the Spider): its countdown bar beside the boss's health bar
// runs SpawnDelay seconds; on completion it hatches EnemiesToSpawn adds, one per frame, from the
// pool of EnemyPrefab (named after the template's root object + " Pool"), then goes back to its own
// pool. Without a bar it never hatches.

#include <string>

#include "enemies/EnemyScriptableObject.h"
#include "enemies/bosses/SpawnedThrownObject.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::UI::Utility {
class SimpleProgressBar;
}

namespace QuarnSoftware::Dunmarch::Utility {

class SpawnEnemiesAfterDelay : public AI::Bosses::Throwables::SpawnedThrownObject {
    DUNMARCH_COMPONENT(SpawnEnemiesAfterDelay)
public:
    engine::Handle<::QuarnSoftware::UI::Utility::SimpleProgressBar> TimeleftBar;
    // Template path of the add (an Enemy).
    std::string EnemyPrefab;
    engine::AssetRef<AI::EnemyScriptableObject> EnemyScriptableObject;
    int EnemiesToSpawn = 1;
    // Seconds.
    float SpawnDelay = 15;
    engine::Handle<AI::Bosses::BaseBoss> Boss;
    engine::Handle<engine::ObjectPool> Pool;

    void Setup(AI::Bosses::BaseBoss& Boss) override;
    // Bound to the bar's completion: starts hatching.
    void OnTimeleftCompleted();

protected:
    void OnStart() override;
    // Back to the pool; the bar's object is deactivated.
    void OnDisabled() override;

private:
    engine::Routine Hatch();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
