/*
 * Takes adds from a pool and scatters them around this object. OnCreate finds the boss and the
 * pool, so it has to run before Spawn, which restarts the effect and calls SpawnOne once per add.
 * SpawnOne places the add, lets ShowTimeLeft start its countdown and passes it to BossAdd::Setup.
 * SpawnedEnemy and Enemy are overwritten for each add, so they refer to the latest one only.
 */
#include "enemies/bosses/SpawnEnemiesAtLocation.h"

#include "core/PausableTimedDisable.h"
#include "enemies/Enemy.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossAdd.h"
#include "enemies/bosses/BossPools.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void SpawnEnemiesAtLocation::OnCreate() {
    if (!Boss)
        Boss = GetGameObject().GetComponentInParent<BaseBoss>();
    Pool = GetOrCreateTemplatePool(GetWorld(), EnemyPrefab, POOL_SIZE, Name());
}

void SpawnEnemiesAtLocation::Spawn() {
    if (engine::ParticleSystem* effect = ParticleSystem.Get()) {
        if (effect->IsPlaying())
            effect->Stop();
        effect->Play();
    }
    // With the default EnemiesToSpawn of 0 the effect plays but no add appears, so the count has
    // to be set before the call.
    for (int i = 0; i < EnemiesToSpawn; ++i)
        SpawnOne();
}

void SpawnEnemiesAtLocation::SpawnOne() {
    BaseBoss* boss = Boss.Get();
    engine::ObjectPool* pool = Pool.Get();
    const AI::EnemyScriptableObject* asset = EnemyScriptableObject.asset.get();
    // Checked for each add, so one missing reference logs a warning per requested add: three for a
    // count of 3.
    if (!boss || !pool || !asset) {
        engine::Log::Warning("Cannot summon adds from " + Name() +
                             ": it needs a boss, a pool and a configuration");
        return;
    }
    engine::Random& random = engine::Random::Shared();
    // The two offsets are drawn independently, so adds land in a square and not a circle: with
    // Radius 2, a corner lies about 2.83 m from the centre.
    const float x = random.Range(-Radius, Radius);
    const float z = random.Range(-Radius, Radius);
    SpawnedEnemy = pool->NextFree(GetTransform().Position() + engine::Vec3{x, 0, z}, engine::math::kIdentity);
    engine::GameObject* spawned = SpawnedEnemy.Get();
    // Null when the pool gives no object or the object has no Enemy. That add is dropped, and
    // Spawn goes on with the next.
    Enemy = spawned ? spawned->GetComponent<AI::Enemy>() : nullptr;
    AI::Enemy* add = Enemy.Get();
    if (!add)
        return;
    ShowTimeLeft(*add, *boss);
    BossAdd::Options options;
    options.RegisterFirst = true;
    options.ChaseDelay = SpawnAnimationDelay;
    BossAdd::Setup(*add, *boss, *asset, options);
    Agent = add->FollowTarget;
}

void SpawnEnemiesAtLocation::ShowTimeLeft(AI::Enemy& add, BaseBoss& boss) {
    PausableTimedDisable = add.GetGameObject().GetComponent<Dunmarch::Utility::PausableTimedDisable>();
    Dunmarch::Utility::PausableTimedDisable* lifetime = PausableTimedDisable.Get();
    if (!lifetime)
        return;
    // The cast gives null for a missing bar or one of another type. The add then shows no
    // countdown, but its timer is still reset below.
    TimeleftBar = dynamic_cast<::QuarnSoftware::UI::Utility::SimpleProgressBar*>(lifetime->ProgressBar.Get());
    if (::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = TimeleftBar.Get())
        BossAdd::ShowCountdown(*bar, boss, lifetime->DisableTime);
    // Adds are reused from the pool, so the timer is reset at each summoning and does not depend
    // on the add's previous use.
    lifetime->Reset();
}

const engine::TypeInfo& SpawnEnemiesAtLocation::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpawnEnemiesAtLocation, engine::Component>(
            "SpawnEnemiesAtLocation", [](auto& t) {
                t.Field("EnemyPrefab", &SpawnEnemiesAtLocation::EnemyPrefab);
                t.Field("Radius", &SpawnEnemiesAtLocation::Radius);
                t.Field("EnemiesToSpawn", &SpawnEnemiesAtLocation::EnemiesToSpawn);
                t.Field("Boss", &SpawnEnemiesAtLocation::Boss);
                t.Field("EnemyScriptableObject", &SpawnEnemiesAtLocation::EnemyScriptableObject);
                t.Field("ParticleSystem", &SpawnEnemiesAtLocation::ParticleSystem);
                t.Field("SpawnAnimationDelay", &SpawnEnemiesAtLocation::SpawnAnimationDelay);
                t.Method("Spawn", &SpawnEnemiesAtLocation::Spawn);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
