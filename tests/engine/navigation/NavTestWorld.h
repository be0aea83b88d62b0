#pragma once
// A world with a navigation system and helpers to lay out boxes, for the navigation tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine::navtest {

inline constexpr float kFrame = 0.02f;

// A box source of full extents size centred at centre.
inline GameObject& AddBoxSource(World& world, const std::string& name, const Vec3& centre, const Vec3& size,
                                int area = kNavAreaWalkable) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(centre);
    NavMeshSource& source = object.AddComponent<NavMeshSource>();
    source.Size = size;
    source.Area = area;
    return object;
}

class NavTestWorld : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, const Vec3& centre, const Vec3& size,
                    int area = kNavAreaWalkable) {
        return AddBoxSource(world, name, centre, size, area);
    }
    // A floor of width x depth whose top is at y = 0, centred at (x, z).
    GameObject& Floor(const std::string& name, float x, float z, float width, float depth) {
        return Box(name, {x, -0.5f, z}, {width, 1, depth});
    }
    // The 40 x 40 arena with a wall across its middle: x in [-2, 2], z in [-10, 10], 2 m high.
    void BuildArena() {
        Floor("Floor", 0, 0, 40, 40);
        Box("Wall", {0, 1, 0}, {4, 2, 20}, kNavAreaNotWalkable);
        nav.Rebuild();
    }
    // Two 10 x 10 platforms 10 m apart (x in [-15, -5] and [5, 15]) and a link between them.
    NavMeshLink& BuildPlatformsWithLink(bool activated) {
        Floor("West", -10, 0, 10, 10);
        Floor("East", 10, 0, 10, 10);
        GameObject& object = world.CreateGameObject("Bridge");
        NavMeshLink& link = object.AddComponent<NavMeshLink>();
        link.StartPoint = {-6, 0, 0};
        link.EndPoint = {6, 0, 0};
        link.Activated = activated;
        nav.Rebuild();
        return link;
    }
    NavMeshAgent& Agent(const Vec3& position, const std::string& name = "Agent") {
        GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Steps until done() or the frame budget runs out; answers whether done() held.
    template <class Done>
    bool StepUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            world.Step(kFrame);
        }
        return done();
    }

    LogCapture log;
    World world;
    NavigationSystem& nav = world.AddSystem<NavigationSystem>(world);
};

inline float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace engine::navtest
