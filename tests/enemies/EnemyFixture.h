#pragma once
// A small match world for the enemy tests: physics and navigation systems, a 40 x 40 m floor that
// is both walkable and solid, the asset root of the project, a game state, and helpers that spawn
// enemies of the project's kinds the way the wave spawner does.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreRuntimeTypes.h"
#include "core/LinearDifficultyMultiplier.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/EnemyTypes.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "player/AttackablePlayer.h"
#include "tests/core/GameStateFixture.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Dunmarch::Testing {

// The player's attackable, recording what it takes instead of passing it to a health.
class RecordingPlayer : public AttackablePlayer {
public:
    void TakeDamage(int Damage) override {
        Taken.push_back(Damage);
        At.push_back(GetWorld().Time().Now());
    }
    int Total() const {
        int total = 0;
        for (int damage : Taken)
            total += damage;
        return total;
    }
    std::vector<int> Taken;
    // Game time of each attack.
    std::vector<float> At;
};

inline engine::WorldConfig ProjectAssets() {
    engine::WorldConfig config;
    config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
    return config;
}

class EnemyFixture : public GameStateFixture {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        GameStateFixture::SetUp();
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        UI::RegisterUiToolkitTypes();
        RegisterCoreRuntimeTypes();
        RegisterEnemyTypes();
    }

    void TearDown() override {
        // A failing test shows what the enemies logged.
        if (HasFailure())
            for (const engine::LogEntry& entry : log.Entries())
                if (entry.level != engine::LogLevel::Info)
                    std::cerr << engine::Log::LevelName(entry.level) << ": " << entry.message << "\n";
        GameStateFixture::TearDown();
    }

    float Now() const { return world.Time().Now(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Frames until the clock reads at least time.
    void StepTo(float time) {
        while (Now() < time - 1e-4f)
            world.Step(kFrame);
    }

    // The floor: top at y = 0, walkable and solid.
    void BuildFloor(float size = 40) {
        engine::GameObject& floor = world.CreateGameObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::NavMeshSource>().Size = {size, 1, size};
        floor.AddComponent<engine::BoxCollider>().Size = {size, 1, size};
        nav.Rebuild();
    }
    // A solid wall of the given size standing on the floor, cut out of the mesh.
    engine::GameObject& BuildWall(const engine::Vec3& centre, const engine::Vec3& size) {
        engine::GameObject& wall = world.CreateGameObject("Wall");
        wall.GetTransform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>().Size = size;
        auto& source = wall.AddComponent<engine::NavMeshSource>();
        source.Size = size;
        source.Area = engine::kNavAreaNotWalkable;
        return wall;
    }

    // The player's body on the "Player" layer, standing on the floor.
    RecordingPlayer& MakePlayer(const engine::Vec3& feet) {
        engine::GameObject& body = world.CreateGameObject("Player Body");
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        body.GetTransform().SetPosition(feet + engine::Vec3{0, 1, 0});
        body.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        auto& rigidbody = body.AddComponent<engine::Rigidbody>();
        rigidbody.IsKinematic = true;
        rigidbody.UseGravity = false;
        return body.AddComponent<RecordingPlayer>();
    }

    std::shared_ptr<const AI::EnemyScriptableObject> Kind(const std::string& name) {
        auto asset = world.Assets().Load<AI::EnemyScriptableObject>("Enemies/" + name);
        EXPECT_TRUE(asset) << name;
        return asset;
    }

    // Takes an enemy of the kind from its pool and sets it up as the wave spawner does; chasing
    // starts after 4 s. The deaths and damage are recorded by the first subscription only.
    // A name other than the kind's registers the enemy as another kind (a boss, say).
    AI::Enemy& Spawn(const std::string& kind, const engine::Vec3& at, engine::GameObject* target,
                     int level = 1, const std::string& name = "") {
        auto clone = Kind(kind)->Create();
        if (!name.empty())
            clone->Name = name;
        clone->UpdateStatsFromDifficulty(multiplier, level);
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
            world, clone->Name, world.Assets().LoadTemplate(clone->ModelPrefab), {.size = 3});
        engine::GameObject* object = pool.NextFree(at, engine::math::kIdentity);
        AI::Enemy* enemy = object->GetComponentInChildren<AI::Enemy>();
        enemy->SetupFromScriptableObject(*clone);
        if (enemy->OnDie.IsEmpty())
            enemy->OnDie.Subscribe([this](AI::Enemy&, const std::string& id, const engine::Vec3& at) {
                deaths.push_back({id, at});
            });
        if (enemy->OnTakeDamage.IsEmpty())
            enemy->OnTakeDamage.Subscribe([this](const std::string& id, int damage) {
                damage_.push_back({id, damage});
            });
        enemy->TakeDamage(0, "");
        auto* chaser = object->GetComponent<AI::NavMeshAgentFollowTarget>();
        chaser->SetupFromScriptableObject(*clone);
        enemy->Spawn();
        object->GetTransform().SetPosition(at);
        enemy->SpawnLocation = at;
        chaser->FollowTarget = target;
        chaser->StartChasing(4);
        if (registry)
            registry->OnEnemySpawn(*enemy);
        return *enemy;
    }

    // The registry on its own object, moving agents with jobs run inline.
    AliveEnemyManager& MakeRegistry() {
        registry = &world.CreateGameObject("Alive Enemies").AddComponent<AliveEnemyManager>();
        registry->SetJobExecutor(inlineJobs);
        return *registry;
    }

    struct Death {
        std::string playerId;
        engine::Vec3 position;
    };
    struct Damage {
        std::string playerId;
        int damage;
    };

    engine::World world{ProjectAssets()};
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
    engine::NavigationSystem& nav = world.AddSystem<engine::NavigationSystem>(world);
    engine::InlineExecutor inlineJobs;
    Model::LinearDifficultyMultiplier multiplier{0.1f, 0.02f, 0.05f, 0.02f, 0.1f,
                                                 0.1f, 0.02f, 0.02f, 0.05f, 0.02f};
    AliveEnemyManager* registry = nullptr;
    std::vector<Death> deaths;
    std::vector<Damage> damage_;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
