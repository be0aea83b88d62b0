/*
 * Writes three small scene files to a temporary directory, loads them through the world's scene
 * manager and checks what the navigation system made of them. A fixture registers the component
 * types and sets up world and files, then each test loads a scene by name, steps the world once
 * and reads the outcome through the shared system pointer or the loaded components. The step has
 * to come between a load and its checks, because the mesh and the placed agent are looked at only
 * after it.
 */
#include "engine/navigation/NavigationTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using nlohmann::json;

// The box is 1 high and centred at y = -0.5, so its top is at y = 0. It reaches 10 to each side of
// x: with x = 40 it covers 30 to 50, well apart from a floor at 0. The JSON library turns a braced
// list of pairs that start with a string into an object, so the extra braces around the component
// make a one-element array.
json FloorObject(const std::string& name, float x) {
    return {{"name", name},
            {"position", {x, -0.5, 0}},
            {"components", {{{"type", "NavMeshSource"}, {"Shape", "Box"}, {"Size", {20, 1, 20}}}}}};
}

class NavigationTypesTest : public ::testing::Test {
protected:
    // The order matters: types are registered before a scene names them, the files exist before
    // the registry is loaded, and the navigation system is in the world before any scene arrives.
    void SetUp() override {
        RegisterNavigationTypes();
        Write("scenes/index.json", {{"scenes", {"Arena", "Annex", "Hall"}}});
        Write("scenes/Hall.json",
              {{"objects",
                {{{"name", "Navigation"},
                  {"components",
                   {{{"type", "NavigationSettings"},
                     {"AgentTypes", {{{"Id", 4}, {"Name", "Large"}, {"Radius", 1.0}, {"Height", 3.0}}}}}}}},
                 FloorObject("Hall floor", 0)}}});
        // The link starts on the floor at x = 8 and ends at x = 12, which is 2 beyond the floor's
        // edge at x = 10. That gap is more than the 1.50 m named in the warning the Arena test
        // expects.
        json arena = {{"objects",
                       {FloorObject("Floor", 0),
                        {{"name", "Gap"},
                         {"components",
                          {{{"type", "NavMeshLink"},
                            {"StartPoint", {8, 0, 0}},
                            {"EndPoint", {12, 0, 0}},
                            {"Width", 2},
                            {"Bidirectional", false},
                            {"Area", 2},
                            {"AgentTypeId", 0},
                            {"Activated", false}}}}},
                        {{"name", "Runner"},
                         {"position", {-5, 1, 0}},
                         {"components",
                          {{{"type", "NavMeshAgent"},
                            {"Speed", 6},
                            {"BaseOffset", 1},
                            {"StoppingDistance", 1.5},
                            {"ObstacleAvoidanceQuality", "Low"},
                            {"AreaMask", 5}}}}}}}};
        Write("scenes/Arena.json", arena);
        Write("scenes/Annex.json", {{"objects", {FloorObject("Annex floor", 40)}}});
        world = std::make_unique<World>(WorldConfig{directory.Path()});
        nav = &world->AddSystem<NavigationSystem>(*world);
        ASSERT_TRUE(world->Scenes().LoadRegistry());
    }
    void Write(const std::string& path, const json& document) {
        std::filesystem::create_directories((directory.Path() / path).parent_path());
        testing::WriteText(directory.Path() / path, document.dump());
    }
    // The small radius of 0.3 keeps a distant floor from answering for a point that has none under
    // it.
    bool Walkable(const Vec3& point) {
        NavMeshHit hit;
        return nav->SamplePosition(point, hit, 0.3f, kNavAllAreas);
    }

    // Members are destroyed in reverse order, so the world goes first, while the directory and the
    // log capture still exist.
    LogCapture log;
    testing::TempDirectory directory;
    std::unique_ptr<World> world;
    NavigationSystem* nav = nullptr;
};

TEST_F(NavigationTypesTest, TypesAreRegisteredByName) {
    for (const char* name : {"NavMeshSource", "NavMeshLink", "NavMeshAgent", "NavigationSettings"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(TypeRegistry::Global().Find(name), nullptr);
    }
    // SetUp has already registered the types, so this second call shows that repeating it logs no
    // error.
    RegisterNavigationTypes();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "NavMesh"), 0u);
}

TEST_F(NavigationTypesTest, SceneFieldsLoadAndActivationBuildsAndPlaces) {
    world->Scenes().LoadScene("Arena");
    world->Step(0.02f);
    ASSERT_TRUE(nav->HasNavMesh(0));
    EXPECT_TRUE(Walkable({0, 0, 0}));

    NavMeshAgent* agent = world->FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed, 6);
    EXPECT_EQ(agent->StoppingDistance, 1.5f);
    EXPECT_EQ(agent->ObstacleAvoidanceQuality, NavObstacleAvoidance::Low);
    EXPECT_EQ(agent->AreaMask, 5);
    EXPECT_TRUE(agent->IsOnNavMesh());
    // The agent's origin stays BaseOffset = 1 above the floor's top at y = 0.
    EXPECT_NEAR(agent->GetTransform().Position().y, 1, 0.01f);

    NavMeshLink* link = world->FindObjectOfType<NavMeshLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->EndPoint, Vec3(12, 0, 0));
    EXPECT_EQ(link->Width, 2);
    EXPECT_FALSE(link->Bidirectional);
    EXPECT_EQ(link->Area, 2);
    EXPECT_FALSE(link->Activated);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "NavMeshLink on \"Gap\" has an end point (12.00, 0.00, 0.00) farther than "
                             "1.50 m from the navigation mesh of agent type \"Humanoid\"; it cannot "
                             "be crossed"));
}

TEST_F(NavigationTypesTest, ASceneDeclaresItsAgentTypesBeforeTheBuild) {
    world->Scenes().LoadScene("Hall");
    world->Step(0.02f);
    const NavAgentType* large = nav->FindAgentType(4);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->name, "Large");
    EXPECT_FLOAT_EQ(large->radius, 1.0f);
    EXPECT_FLOAT_EQ(large->maxClimb, 0.4f);  // absent fields keep their defaults
    // A mesh for type 4 can exist only if the scene's settings were applied before the build. Type
    // 0 comes from no entry in the scene and must keep its mesh as well.
    EXPECT_TRUE(nav->HasNavMesh(4));
    EXPECT_TRUE(nav->HasNavMesh(0));
}

TEST_F(NavigationTypesTest, OnlyTheActiveSceneIsBuilt) {
    world->Scenes().LoadScene("Arena");
    world->Step(0.02f);
    world->Scenes().LoadScene("Annex", SceneLoadMode::Additive);
    world->Step(0.02f);
    // Annex is loaded at this point, so the missing mesh at x = 40 is not a failed load.
    ASSERT_NE(world->Scenes().GetSceneByName("Annex"), nullptr);
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_FALSE(Walkable({40, 0, 0}));

    // Without the additive mode the load replaces Arena, and the mesh moves from the floor at 0 to
    // the one at 40.
    world->Scenes().LoadScene("Annex");
    world->Step(0.02f);
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_TRUE(Walkable({40, 0, 0}));
}

}  // namespace
}  // namespace engine
