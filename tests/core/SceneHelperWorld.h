#pragma once
// A world with physics and animation for the scene helper behaviours, a 20 x 20 m ground box whose
// top is at y = 0, and a player body (a kinematic sphere with the player marker).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerBody.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace QuarnSoftware::Dunmarch::Testing {

// The marker the player's body carries in the game.
class TestPlayerBody : public PlayerBody {
    DUNMARCH_COMPONENT(TestPlayerBody)
};

inline const engine::TypeInfo& TestPlayerBody::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TestPlayerBody, PlayerBody>("TestPlayerBody", [](auto&) {});
    return type;
}

class SceneHelperWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    SceneHelperWorld() {
        world.AddSystem<engine::PhysicsWorld>(world);
        world.AddSystem<engine::AnimationSystem>(world);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().Size = {20, 1, 20};
    }

    // A kinematic sphere of radius 0.5 at the position, with or without the player marker.
    engine::GameObject& MakeBody(const std::string& name, const engine::Vec3& position, bool player) {
        engine::GameObject& body = world.CreateGameObject(name);
        body.GetTransform().SetPosition(position);
        body.AddComponent<engine::Rigidbody>().IsKinematic = true;
        body.AddComponent<engine::SphereCollider>();
        if (player)
            body.AddComponent<TestPlayerBody>();
        return body;
    }
    // A trigger box of 2 m at the position.
    engine::GameObject& MakeTrigger(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& volume = world.CreateGameObject(name);
        volume.GetTransform().SetPosition(position);
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.Size = {2, 2, 2};
        box.IsTrigger = true;
        return volume;
    }

    void RunFor(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    engine::LogCapture log;
    engine::World world;
    engine::GameObject& ground = world.CreateGameObject("Ground");
};

}  // namespace QuarnSoftware::Dunmarch::Testing
