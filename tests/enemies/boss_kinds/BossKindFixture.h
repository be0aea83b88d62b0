#pragma once
// The enemy test world with the boss kinds registered and helpers that spawn a boss of the
// project's configurations and templates the way the boss spawner does, next to a player whose
// attacks and slows are recorded. No animation system runs: tests call the animation events
// themselves, and the triggers the bosses set stay readable.

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalGameVariables.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossConfigurations.h"
#include "enemies/bosses/BossKindTypes.h"
#include "enemies/bosses/BossTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "player/Slowable.h"
#include "tests/enemies/EnemyFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

// The player's slow target, recording what it is asked.
class RecordingSlowable : public Slowable {
public:
    void GetSlowed(float MovespeedReductionPercent, bool AutoRegenerateSpeed) override {
        Slows.push_back({MovespeedReductionPercent, AutoRegenerateSpeed});
    }
    void RegainSpeed() override { ++Regains; }

    struct Slow {
        float percent;
        bool autoRegenerate;
    };
    std::vector<Slow> Slows;
    int Regains = 0;
};

class BossKindFixture : public EnemyFixture {
protected:
    using State = AI::Bosses::BaseBoss::State;

    void SetUp() override {
        EnemyFixture::SetUp();
        engine::RegisterAnimationTypes();
        RegisterBossTypes();
        RegisterBossKindTypes();
        BuildFloor(60);
    }

    void SetDifficulty(Model::Difficulty difficulty) { Game().Difficulty = difficulty; }

    // A player standing at feet: the body (attackable) under a root that carries the slow target.
    RecordingPlayer& MakeSlowablePlayer(const engine::Vec3& feet) {
        RecordingPlayer& body = MakePlayer(feet);
        engine::GameObject& root = world.CreateGameObject("Player");
        slowable = &root.AddComponent<RecordingSlowable>();
        body.GetTransform().SetParent(&root.GetTransform(), true);
        return body;
    }

    // The kind's configuration asset, as the recipes load it.
    std::shared_ptr<const AI::EnemyScriptableObject> BossAsset(const std::string& kind) {
        auto asset = world.Assets().Load<AI::EnemyScriptableObject>("Bosses/" + kind);
        EXPECT_TRUE(asset) << kind;
        return asset;
    }

    // Takes a boss of the kind from its pool and sets it up as the boss spawner does (without the
    // spawner's own scaling): chasing target from 4 s on.
    template <class TBoss>
    TBoss& SpawnBoss(const std::string& kind, const engine::Vec3& at, engine::GameObject* target,
                     int level = 1) {
        std::shared_ptr<AI::EnemyScriptableObject> copy =
            AI::Bosses::BossConfigurations::Create(*BossAsset(kind));
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
            world, copy->Name + " Pool", world.Assets().LoadTemplate(copy->ModelPrefab), {.size = 2});
        engine::GameObject* object = pool.NextFree(at, engine::math::kIdentity);
        TBoss* boss = object->GetComponentInChildren<TBoss>();
        if (registry)
            boss->AliveEnemyManager = registry;
        if (boss->OnDie.IsEmpty())
            boss->OnDie.Subscribe([this](AI::Enemy&, const std::string& id, const engine::Vec3& where) {
                deaths.push_back({id, where});
            });
        boss->SetupFromBossConfiguration(*copy, multiplier, level);
        auto* chaser = object->template GetComponent<AI::NavMeshAgentFollowTarget>();
        chaser->SetupFromScriptableObject(*copy);
        boss->TakeDamage(0, "");
        object->GetTransform().SetPosition(at);
        boss->SpawnLocation = at;
        boss->Spawn();
        chaser->FollowTarget = target;
        chaser->StartChasing(AI::Enemy::SPAWN_ANIMATION_TIME);
        if (registry)
            registry->OnEnemySpawn(*boss);
        return *boss;
    }

    // Active objects of a named pool (thrown objects, adds) that are in use.
    int InUse(const std::string& poolName) {
        engine::ObjectPool* pool = engine::ObjectPool::Find(world, poolName);
        return pool ? pool->TotalCount() - pool->FreeCount() : 0;
    }

    static bool TriggerSet(const AI::Enemy& enemy, const char* trigger) {
        const engine::Animator* model = enemy.animator.Get();
        return model && model->IsTriggerSet(trigger);
    }

    RecordingSlowable* slowable = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
