#pragma once
// A headless world set up as the game sets it up (every type registered, the app's engine systems
// with their scripted input), on the project's assets, with a fresh game state. Helpers build a
// floor, walls, the player from its template and enemies from theirs, standing still where put.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dunmarch/EngineSetup.h"
#include "app/dunmarch/TypeRegistration.h"
#include "core/Settings.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "tests/core/GameStateFixture.h"

namespace dunmarch_app::testing {

using QuarnSoftware::Dunmarch::AliveEnemyManager;
using QuarnSoftware::Dunmarch::Player;
using QuarnSoftware::Dunmarch::AI::Enemy;

class BotWorld : public QuarnSoftware::Dunmarch::Testing::GameStateFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static engine::WorldConfig Config() {
        RegisterAllTypes();  // before the world: its input system reads the map as a record
        engine::WorldConfig config;
        config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
        return config;
    }

    void SetUp() override {
        GameStateFixture::SetUp();
        QuarnSoftware::Dunmarch::Utility::Settings::Instance().IsControllerEnabled = true;
        MakeBox({0, -0.5f, 0}, {80, 1, 80}, "Floor");
    }

    engine::InputMap InputMap() {
        return *world.Assets().Load<engine::InputMap>(engine::InputSystem::kInputMapPath);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    engine::GameObject& MakeBox(const engine::Vec3& centre, const engine::Vec3& size, const char* layer) {
        engine::GameObject& box = world.CreateGameObject(layer);
        box.SetLayer(engine::Layers::NameToLayer(layer));
        box.GetTransform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>().Size = size;
        return box;
    }

    // The player of the game's template, its body's centre at the position.
    Player& MakePlayer(const engine::Vec3& feet = {0, 0, 0}) {
        engine::GameObject* root = world.Instantiate(world.Assets().LoadTemplate("Templates/Player"));
        Player& player = *root->GetComponent<Player>();
        player.PlayerObject->GetTransform().SetPosition(feet + engine::Vec3(0, 1, 0));
        return player;
    }
    engine::Transform& Body(Player& player) { return player.PlayerObject->GetTransform(); }

    // An enemy of the template, registered as alive and not chasing.
    Enemy& MakeEnemy(const engine::Vec3& centre) {
        if (!registry)
            registry = &world.CreateGameObject("Alive Enemies").AddComponent<AliveEnemyManager>();
        engine::GameObject* root = world.Instantiate(
            world.Assets().LoadTemplate("Templates/Enemies/Simple Enemy"), centre, engine::math::kIdentity);
        Enemy& enemy = *root->GetComponent<Enemy>();
        registry->OnEnemySpawn(enemy);
        return enemy;
    }

    engine::World world{Config()};
    std::shared_ptr<engine::ScriptedInputSource> input = InstallEngineSystems(world);
    engine::InputSystem& inputSystem = *engine::InputSystem::Of(world);
    AliveEnemyManager* registry = nullptr;
};

}  // namespace dunmarch_app::testing
