/*
 * Gives weapon tests a world that moves only when a test steps it, with helpers that place
 * enemies, walls and a wired player in it. A test creates its objects, advances the clock in fixed
 * frames, and then reads what the fake enemies recorded. The world owns the objects, so the
 * helpers hand out references that are valid until the object or the world is destroyed. Type
 * registration has to come before the world is built, which the order of the fixture's members
 * ensures.
 */
#pragma once
// A fresh game state plus a world with physics, scripted input and animation, the asset root of
// the game's designer data, and the component types of the engine, core and the arsenal registered.
// FakeEnemy is an EnemyTarget that records what reaches it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreRuntimeTypes.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "player/ArsenalTypes.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPowerupManager.h"
#include "powerups/Powerup.h"
#include "tests/core/GameStateFixture.h"
#include "weapons/EnemyTarget.h"

namespace QuarnSoftware::Dunmarch::Testing {

// One object plays both target roles, so a test can read damage and slowing from the same place.
// It never dies or deactivates by itself, whatever its health, and so stays a target for later
// hits.
class FakeEnemy : public engine::Component, public Guns::EnemyTarget, public Guns::SlowTarget {
    DUNMARCH_COMPONENT(FakeEnemy)
public:
    struct Hit {
        int damage;
        std::string playerId;
    };

    // Keeps the damage exactly as it arrived, in order of arrival. Health may drop below zero;
    // nothing here reacts to that.
    void TakeDamage(int damage, const std::string& playerId) override {
        hits.push_back({damage, playerId});
        health -= damage;
    }
    void GetExploded() override { ++exploded; }
    void StopNavigation() override {}
    // Reports the radius field, not the size of the collider. An enemy made with a 0.2 collider
    // still reports 0.5 unless the test changes the field.
    float GetRadius() const override { return radius; }
    int GetHealth() const override { return health; }
    const std::string& GetEnemyDataType() const override { return dataType; }
    engine::GameObject& GetTargetObject() override { return GetGameObject(); }
    // Returning null tells the caller that this enemy cannot be slowed; a test switches that on or
    // off through slowable.
    Guns::SlowTarget* GetSlowTarget() override { return slowable ? this : nullptr; }
    Guns::BurnTarget* GetBurnTarget() override { return nullptr; }
    void GetSlowed(float amount, bool fromBullet) override { slows.push_back({amount, fromBullet}); }

    int TotalDamage() const {
        int total = 0;
        for (const Hit& hit : hits)
            total += hit.damage;
        return total;
    }

    std::vector<Hit> hits;
    std::vector<std::pair<float, bool>> slows;
    int exploded = 0;
    int health = 1000;
    float radius = 0.5f;
    bool slowable = true;
    // The default counts as an ordinary enemy for the boss multiplier; a test that needs a boss
    // sets another type, such as GhoulKills.
    std::string dataType = "ZombieKills";
};

// Defined inline because the header may be included by several test files, while the static local
// keeps a single type record for the program. The empty callback registers no fields.
inline const engine::TypeInfo& FakeEnemy::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeEnemy, engine::Component>("FakeEnemy", [](auto&) {});
    return type;
}

class FakePowerup : public Powerups::Powerup {
    DUNMARCH_COMPONENT(FakePowerup)
protected:
    // Replaces the base class's start hook with nothing, so the effect can exist without whatever
    // setup a real power-up does there.
    void OnStart() override {}
};

inline const engine::TypeInfo& FakePowerup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakePowerup, Powerups::Powerup>("FakePowerup", [](auto&) {});
    return type;
}

class ArsenalFixture : public GameStateFixture {
protected:
    // At a bullet speed of 35 one step covers 0.7 m, and the bullet tests place their enemies on
    // multiples of that distance.
    static constexpr float kStep = 0.02f;

    // Static because it runs while the fixture's members are still being initialised, before there
    // is a world.
    static engine::WorldConfig Config() {
        engine::WorldConfig config;
        config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
        return config;
    }

    // Before the world: the input system reads its map as a registered record type.
    static bool RegisterTypes() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterInputTypes();
        engine::RegisterUiTypes();
        RegisterCoreRuntimeTypes();
        RegisterArsenalTypes();
        // The result carries no information; it lets the call initialise a member. A fixture is
        // constructed anew for each test, so the register functions above must tolerate repeated
        // calls.
        return true;
    }

    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }

    float Now() const { return world.Time().Now(); }
    // Frames of exactly kStep (one physics step each) until the clock reads at least `time`.
    void StepUntil(float time) {
        // Half a step of slack absorbs rounding in the summed clock. For a time of 0.08 the loop
        // ends after four frames from zero, even if the clock then reads slightly less than 0.08.
        while (Now() + kStep / 2 < time)
            world.Step(kStep);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kStep);
    }

    // A sphere on the "Enemies" layer at the position.
    FakeEnemy& MakeEnemy(const engine::Vec3& position, float colliderRadius = 0.5f) {
        engine::GameObject& object = world.CreateGameObject("Enemy");
        object.SetLayer(engine::Layers::NameToLayer("Enemies"));
        object.GetTransform().SetPosition(position);
        // The radius given here shapes the collider alone; the fake enemy's own radius stays at
        // its default.
        object.AddComponent<engine::SphereCollider>(colliderRadius);
        return object.AddComponent<FakeEnemy>();
    }

    // A wall of the layer (a box) centred at the position.
    engine::GameObject& MakeWall(const engine::Vec3& position, const engine::Vec3& size,
                                 const char* layer = "Default") {
        engine::GameObject& wall = world.CreateGameObject("Wall");
        wall.SetLayer(engine::Layers::NameToLayer(layer));
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<engine::BoxCollider>(size);
        return wall;
    }

    // A player with health, power-ups and a body (facing +Z at the origin); no guns, no movement.
    Player& MakePlayer(const std::string& id = "player-1") {
        engine::GameObject& root = world.CreateGameObject("Player");
        // The root stays inactive until the components point at each other, so nothing that runs
        // on activation meets a missing reference.
        root.SetActive(false);
        engine::GameObject& body = world.CreateGameObject("PlayerBody", &root.GetTransform());
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        Player& player = root.AddComponent<Player>();
        auto& health = root.AddComponent<PlayerHealth>();
        auto& powerups = root.AddComponent<Powerups::PlayerPowerupManager>();
        // The links go both ways: health and power-ups know their player, and the player knows
        // them and its body.
        health.Player = &player;
        powerups.Player = &player;
        player.Health = &health;
        player.PowerupManager = &powerups;
        player.PlayerObject = &body;
        // The id is set through a static function and not on the player object; hits credited to
        // this shooter are expected to carry it.
        Utility::Utils::SetPlayFabPlayerId(id);
        root.SetActive(true);
        return player;
    }

    // A timed effect object for the power-up manager's pick-ups.
    Powerups::Powerup& MakeEffect() {
        engine::GameObject& object = world.CreateGameObject("Effect");
        return object.AddComponent<FakePowerup>();
    }

    // Members are initialised in the order they are declared: types first, then the world that
    // needs them, then the systems that need the world. Moving this line below the world would
    // build the world before its types are registered.
    bool registered = RegisterTypes();
    engine::World world{Config()};
    // Shared with the input system, so a test can keep scripting input after the system has been
    // created.
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
    engine::InputSystem& inputSystem = world.AddSystem<engine::InputSystem>(world, input);
    engine::AnimationSystem& animation = world.AddSystem<engine::AnimationSystem>(world);
};

}  // namespace QuarnSoftware::Dunmarch::Testing
