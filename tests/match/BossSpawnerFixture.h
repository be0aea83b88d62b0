/*
 * Prepares a player, a score keeper and an enemy registry before each test, and leaves the spawn
 * areas and boss kinds to the test. The test first calls MakeArea for the areas it wants, wraps
 * its kinds with Weight and hands them to StartSpawner, which passes on the areas collected so
 * far; later ones do not reach the spawner. Once it has started, the deaths it reports gather in
 * bossDeaths, and LastBoss gives its current boss.
 */
#pragma once
// The boss spawner in the boss tests' world (tests/enemies/bosses/fixtures: the "Test Boss" kind
// and its template): scoring with one player and its camera, the alive-enemy registry, boss spawn
// areas and a BossSpawner configured as a level scene does, started with the given boss kinds.
// The match fixture's world reads the project's assets, where no test boss may live.

#include "tests/enemies/bosses/BossFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "core/SpawnWeight.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "match/BossSpawner.h"
#include "match/MatchTypes.h"
#include "match/PointManager.h"
#include "player/ArsenalTypes.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPowerupManager.h"

namespace QuarnSoftware::Dunmarch::Testing {

class BossSpawnerFixture : public BossFixture {
protected:
    static constexpr const char* kPlayerId = "player-1";

    // The component types are registered before the match objects are made, and the player exists
    // before the score keeper takes a reference to it.
    void SetUp() override {
        BossFixture::SetUp();
        RegisterArsenalTypes();
        RegisterMatchTypes();
        MakeRegistry();
        MakeMatchPlayer({0, 0, 0});
        points = &world.CreateGameObject("Points").AddComponent<PointManager>();
        points->Players.emplace_back(player);
    }

    void MakeMatchPlayer(const engine::Vec3& feet) {
        engine::GameObject& root = world.CreateGameObject("Player");
        // Kept inactive until the health, power-ups, body and camera are linked, so no component
        // wakes up with a missing reference.
        root.SetActive(false);
        engine::GameObject& body = world.CreateGameObject("PlayerBody", &root.GetTransform());
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        // The capsule is 2 high and centred on the body, so raising it by 1 puts its lowest point
        // at the feet.
        body.GetTransform().SetPosition(feet + engine::Vec3{0, 1, 0});
        body.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        engine::GameObject& camera = world.CreateGameObject("Camera", &root.GetTransform());
        player = &root.AddComponent<Player>();
        auto& health = root.AddComponent<PlayerHealth>();
        auto& powerups = root.AddComponent<Powerups::PlayerPowerupManager>();
        health.Player = player;
        powerups.Player = player;
        player->Health = &health;
        player->PowerupManager = &powerups;
        player->PlayerObject = &body;
        player->Camera = &camera.AddComponent<engine::Camera>();
        root.SetActive(true);
    }

    // The default is a flat square: a centre of (12, 0, 12) covers 10 to 14 in both x and z. Being
    // a trigger, it marks a place without blocking movement.
    engine::BoxCollider& MakeArea(const engine::Vec3& centre, const engine::Vec3& size = {4, 0, 4}) {
        engine::GameObject& area = world.CreateGameObject("Boss Spawn Area");
        area.GetTransform().SetPosition(centre);
        auto& box = area.AddComponent<engine::BoxCollider>();
        box.Size = size;
        box.IsTrigger = true;
        areas.push_back(&box);
        return box;
    }

    std::shared_ptr<AI::Utility::SpawnWeight> Weight(std::shared_ptr<const AI::EnemyScriptableObject> kind,
                                                     float weight, int fromLevel = 1) {
        auto entry = std::make_shared<AI::Utility::SpawnWeight>();
        // Braced initialisers are evaluated from left to right, so the name is read before the
        // pointer is moved away. A null kind gives an entry with an empty name and no record.
        entry->Enemy = {kind ? kind->Name : std::string(), std::move(kind)};
        entry->Weight = weight;
        entry->StartSpawningAtLevel = fromLevel;
        return entry;
    }

    // The spawner with the kinds, started, its pools built. Without areas, one 12 m from the player.
    BossSpawner& StartSpawner(std::vector<std::shared_ptr<AI::Utility::SpawnWeight>> kinds) {
        if (areas.empty())
            MakeArea({12, 0, 12});
        engine::GameObject& object = world.CreateGameObject("BossSpawner");
        // Inactive while it is configured, because activation is what lets the spawner start with
        // these settings.
        object.SetActive(false);
        spawner = &object.AddComponent<BossSpawner>();
        spawner->PointManager = points;
        spawner->AliveEnemyManager = registry;
        spawner->HealthBarCanvas = canvas;
        for (engine::BoxCollider* area : areas)
            spawner->SpawnAreas.emplace_back(area);
        spawner->Bosses = std::move(kinds);
        spawner->DifficultyMultiplier = std::make_shared<Model::LinearDifficultyMultiplier>(multiplier);
        object.SetActive(true);
        // The pools may take several frames to build. Waiting ends as soon as they are ready and
        // gives up after ten frames, which the check below reports without stopping the test.
        for (int frame = 0; frame < 10 && !spawner->PoolsBuilt(); ++frame)
            Step();
        EXPECT_TRUE(spawner->PoolsBuilt());
        // Subscribed after start-up, so the list holds only later deaths, in the order reported.
        // The handler writes into this fixture, which must therefore outlive any death event.
        spawner->OnBossDie.Subscribe([this](AI::Enemy& boss, const std::string& id, const engine::Vec3&) {
            bossDeaths.push_back({&boss, id});
        });
        return *spawner;
    }

    // Needs StartSpawner to have run, since it reads through the spawner pointer. Gives null when
    // the current boss is not a TestBoss.
    TestBoss* LastBoss() const { return dynamic_cast<TestBoss*>(spawner->Enemy.Get()); }

    // The id is a copy that outlasts the event; the boss pointer owns nothing and serves to tell
    // which boss died.
    struct BossDeath {
        AI::Enemy* boss;
        std::string playerId;
    };

    Player* player = nullptr;
    PointManager* points = nullptr;
    BossSpawner* spawner = nullptr;
    std::vector<engine::BoxCollider*> areas;
    std::vector<BossDeath> bossDeaths;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
