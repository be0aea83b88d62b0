/*
 * Takes an egg from its countdown to its hatching. Setup stores the boss, shows the bar and
 * subscribes to its completion, which leads to OnTimeleftCompleted and from there to the Hatch
 * routine. Hatch takes adds from the pool, one turn per frame, and finally deactivates the egg,
 * which also hides the bar through OnDisabled.
 */
#include "enemies/bosses/SpawnEnemiesAfterDelay.h"

#include "enemies/Enemy.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossAdd.h"
#include "enemies/bosses/BossPools.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {
// Hatched adds carry their boss's health-bar target and chase at once.
AI::Bosses::BossAdd::Options HatchedOptions() {
    AI::Bosses::BossAdd::Options options;
    options.CopyLookAtTarget = true;
    return options;
}
}  // namespace

void SpawnEnemiesAfterDelay::OnStart() {
    if (!Pool)
        Pool = AI::Bosses::GetOrCreateTemplatePool(GetWorld(), EnemyPrefab, EnemiesToSpawn, Name());
}

void SpawnEnemiesAfterDelay::Setup(AI::Bosses::BaseBoss& boss) {
    Boss = &boss;
    ::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = TimeleftBar.Get();
    if (!bar)
        return;
    bar->GetGameObject().SetActive(true);
    // The egg is pooled and set up again on each use. Without this, its second use would leave two
    // subscriptions on the bar, and one completion would start two Hatch routines.
    bar->OnCompleted.Clear();
    // The callback keeps a handle instead of a plain pointer, so a completion that arrives when
    // the egg no longer exists finds null and does nothing.
    engine::Handle<SpawnEnemiesAfterDelay> self = this;
    bar->OnCompleted.Subscribe([self] {
        if (SpawnEnemiesAfterDelay* egg = self.Get())
            egg->OnTimeleftCompleted();
    });
    AI::Bosses::BossAdd::ShowCountdown(*bar, boss, SpawnDelay);
}

void SpawnEnemiesAfterDelay::OnTimeleftCompleted() {
    // An egg handed back before its bar ran out does not hatch.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    StartRoutine(Hatch());
}

engine::Routine SpawnEnemiesAfterDelay::Hatch() {
    if (!Pool)
        Pool = AI::Bosses::GetOrCreateTemplatePool(GetWorld(), EnemyPrefab, EnemiesToSpawn, Name());
    for (int i = 0; i < EnemiesToSpawn; ++i) {
        // Resolved again on each turn, because boss or pool may have gone during the frame waited.
        // A turn that yields no add is not repeated: with EnemiesToSpawn at 3 and one failed turn,
        // two adds hatch.
        AI::Bosses::BaseBoss* boss = Boss.Get();
        engine::ObjectPool* pool = Pool.Get();
        const AI::EnemyScriptableObject* asset = EnemyScriptableObject.asset.get();
        engine::GameObject* spawned = boss && pool && asset
                                          ? pool->NextFree(GetTransform().Position(), engine::math::kIdentity)
                                          : nullptr;
        if (AI::Enemy* add = spawned ? spawned->GetComponent<AI::Enemy>() : nullptr)
            AI::Bosses::BossAdd::Setup(*add, *boss, *asset, HatchedOptions());
        co_await engine::wait::NextFrame{};
    }
    // Has to follow the last turn, since deactivating the egg gives it back to its pool for
    // another use.
    GetGameObject().SetActive(false);
}

void SpawnEnemiesAfterDelay::OnDisabled() {
    SpawnedThrownObject::OnDisabled();
    // Undoes the activation in Setup, also for an egg that is deactivated before its countdown
    // ends.
    if (::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = TimeleftBar.Get())
        bar->GetGameObject().SetActive(false);
}

const engine::TypeInfo& SpawnEnemiesAfterDelay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpawnEnemiesAfterDelay, AI::Bosses::Throwables::SpawnedThrownObject>(
            "SpawnEnemiesAfterDelay", [](auto& t) {
                t.Field("TimeleftBar", &SpawnEnemiesAfterDelay::TimeleftBar);
                t.Field("EnemyPrefab", &SpawnEnemiesAfterDelay::EnemyPrefab);
                t.Field("EnemyScriptableObject", &SpawnEnemiesAfterDelay::EnemyScriptableObject);
                t.Field("EnemiesToSpawn", &SpawnEnemiesAfterDelay::EnemiesToSpawn);
                t.Field("SpawnDelay", &SpawnEnemiesAfterDelay::SpawnDelay);
                t.Method("OnTimeleftCompleted", &SpawnEnemiesAfterDelay::OnTimeleftCompleted);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
