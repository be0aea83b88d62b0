// The arena scenes as shipped: each is loaded headless with physics and navigation, and its
// layout is checked against what the spawners, the enemies' agents and the player rely on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "LevelWorld.h"
#include "SpawnerStandIns.h"
#include "core/Constants.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "player/FadeObjectsBlockingPlayer.h"
#include "player/Player.h"
#include "player/SimpleCameraFollow.h"

namespace levels_test {
namespace {

using engine::Vec3;
using Constants = QuarnSoftware::Dunmarch::Utility::Constants;

// The last test indexes its results by position in this list and takes the first level as the
// reference, so a level added here needs a comparison there too.
const char* const kLevels[] = {Constants::LEVEL_GRAPEVINE, Constants::LEVEL_NEW_YORK_CITY,
                               Constants::LEVEL_CHICAGO};

// How far from a generated spawn point the mesh may be (the enemy is placed on the mesh from there).
constexpr float kSpawnSampleDistance = 2.0f;
// A spawn point must lie over floor, not inside an obstacle beside it.
constexpr float kSpawnHorizontalSlack = 1.0f;

// The points the box point generator can produce: position - r, r within the half size per axis.
std::vector<Vec3> GeneratorPoints(const engine::BoxCollider& box) {
    // Samples the box in 5 x 3 x 5 = 75 points, including its corners. A size of (10, 2, 4) gives
    // half sizes (5, 1, 2), so x runs from 5 below to 5 above the position. Only position and size
    // are read; the box test below makes sure that centre, rotation and scale have nothing to add.
    const Vec3 half = glm::abs(box.Size) * 0.5f;
    const Vec3 origin = box.GetTransform().Position();
    std::vector<Vec3> points;
    for (float fx : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        for (float fy : {-1.0f, 0.0f, 1.0f})
            for (float fz : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                points.push_back(origin - half * Vec3(fx, fy, fz));
    return points;
}

Vec3 Centroid(const engine::NavMeshTriangulation& mesh, std::size_t triangle) {
    // Three consecutive indices make a triangle, so triangle 2 uses entries 6, 7 and 8. The caller
    // must keep triangle below indices.size() / 3.
    const int* corner = &mesh.indices[triangle * 3];
    return (mesh.vertices[corner[0]] + mesh.vertices[corner[1]] + mesh.vertices[corner[2]]) / 3.0f;
}

class LevelScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    // The level's own colliders: geometry and spawn volumes, not the player's or the enemies'.
    std::vector<engine::Collider*> LevelColliders() const {
        static const std::set<std::string> kLevelRoots{"Level Geometry", "Spawn Areas", "Boss Spawn Areas"};
        std::vector<engine::Collider*> colliders;
        for (engine::Collider* collider : level->world.FindObjectsOfType<engine::Collider>(true)) {
            // Membership is decided by the name of the topmost parent, so geometry placed under
            // any other root is not covered by the collider tests.
            if (kLevelRoots.count(collider->GetTransform().Root().GetGameObject().Name())) colliders.push_back(collider);
        }
        return colliders;
    }

    // Each test gets a freshly loaded level, so opening or closing jump links in one cannot affect
    // another. The checks are fatal, which lets the test bodies use these pointers and the first
    // agent type directly.
    void SetUp() override {
        level = std::make_unique<LevelWorld>(GetParam());
        ASSERT_TRUE(level->loaded) << GetParam() << " did not load";
        ASSERT_FALSE(level->agentTypes.empty()) << "no agent types declared";
        spawner = level->world.FindObjectOfType<RoundSpawner>();
        bossSpawner = level->world.FindObjectOfType<BossSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(bossSpawner, nullptr);
        engine::GameObject* start = level->world.FindGameObject("PlayerStart");
        ASSERT_NE(start, nullptr);
        playerStart = start->GetTransform().Position();
    }

    // The round controller's areas, then the boss spawner's.
    std::vector<engine::Collider*> SpawnAreas() const {
        // An unresolved reference is kept as null instead of being dropped, so that the box test
        // can report it.
        std::vector<engine::Collider*> areas;
        for (const auto& list : {spawner->CorrectlyOrderedSpawnAreas, bossSpawner->SpawnAreas})
            for (const auto& handle : list)
                areas.push_back(handle.Get());
        return areas;
    }

    engine::NavMeshHit Sample(const Vec3& point, float distance, int agentTypeId) const {
        // Success is read from hit.hit, which is why the callers look at the result and not at a
        // return value.
        engine::NavMeshHit hit;
        level->nav.SamplePosition(point, hit, distance, engine::kNavAllAreas, agentTypeId);
        return hit;
    }

    engine::NavMeshPath Path(const Vec3& from, const Vec3& to, int agentTypeId) const {
        engine::NavMeshPath path;
        level->nav.CalculatePath(from, to, engine::kNavAllAreas, agentTypeId, path);
        return path;
    }

    std::unique_ptr<LevelWorld> level;
    RoundSpawner* spawner = nullptr;
    BossSpawner* bossSpawner = nullptr;
    Vec3 playerStart{0};
};

TEST_P(LevelScenesTest, LoadsWithoutWarningsOrErrors) {
    // Not fatal, so one run lists every message.
    for (const engine::LogEntry& entry : level->Problems())
        ADD_FAILURE() << entry.message;
}

TEST_P(LevelScenesTest, AgentTypesKeepTheEngineDefaultFirstAndEachGetsAMesh) {
    const auto& declared = level->agentTypes;
    EXPECT_EQ(declared.front().id, 0);
    EXPECT_EQ(declared.front().name, "Humanoid");
    std::set<int> ids;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        SCOPED_TRACE(declared[i].name);
        // The insertion reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(declared[i].id).second) << "duplicate id";
        // The designer's agent type index (AiType) is the registration order.
        ASSERT_NE(level->nav.AgentTypeAt(static_cast<int>(i)), nullptr);
        EXPECT_EQ(level->nav.AgentTypeAt(static_cast<int>(i))->id, declared[i].id);
        EXPECT_TRUE(level->nav.HasNavMesh(declared[i].id));
    }
}

TEST_P(LevelScenesTest, SpawnAreasAreBoxesAsThePointGeneratorReadsThem) {
    EXPECT_FALSE(spawner->CorrectlyOrderedSpawnAreas.empty());
    EXPECT_FALSE(bossSpawner->SpawnAreas.empty());
    std::set<std::string> names;
    for (engine::Collider* area : SpawnAreas()) {
        ASSERT_NE(area, nullptr) << "unresolved spawn area reference";
        SCOPED_TRACE(area->GetGameObject().Name());
        EXPECT_TRUE(names.insert(area->GetGameObject().Name()).second) << "listed twice";
        // The generator applies only to an exact box collider and ignores centre, rotation and scale.
        EXPECT_EQ(&area->Type(), &engine::BoxCollider::StaticType());
        EXPECT_TRUE(area->IsTrigger);
        EXPECT_EQ(area->Center, Vec3(0));
        EXPECT_LT(glm::angle(area->GetTransform().Rotation()), 1e-4f);
        EXPECT_EQ(area->GetTransform().LossyScale(), Vec3(1));
    }
}

TEST_P(LevelScenesTest, EverySpawnPointLiesOnTheMeshOfEveryAgentType) {
    for (engine::Collider* area : SpawnAreas()) {
        auto* box = dynamic_cast<engine::BoxCollider*>(area);
        ASSERT_NE(box, nullptr);
        for (const engine::NavAgentType& type : level->agentTypes) {
            SCOPED_TRACE(area->GetGameObject().Name() + " / " + type.name);
            for (const Vec3& point : GeneratorPoints(*box)) {
                engine::NavMeshHit hit = Sample(point, kSpawnSampleDistance, type.id);
                // Fatal, to stop at the first gap instead of printing up to 75 failures per area
                // and agent type.
                ASSERT_TRUE(hit.hit) << "no mesh near " << point.x << ", " << point.y << ", " << point.z;
                // The search radius also covers height, so it could find mesh off to the side. A
                // point 1.5 units straight above the floor passes, while one whose nearest mesh is
                // 1.5 units sideways is found but rejected here.
                EXPECT_LE(HorizontalDistance(hit.position, point), kSpawnHorizontalSlack);
            }
        }
    }
}

TEST_P(LevelScenesTest, PlayerStartStandsOnTheMeshOfEveryAgentType) {
    for (const engine::NavAgentType& type : level->agentTypes) {
        SCOPED_TRACE(type.name);
        // Much tighter than for spawn points: mesh within half a unit, and practically straight
        // above or below the start.
        engine::NavMeshHit hit = Sample(playerStart, 0.5f, type.id);
        ASSERT_TRUE(hit.hit);
        EXPECT_LT(HorizontalDistance(hit.position, playerStart), 0.05f);
    }
}

TEST_P(LevelScenesTest, EverySpawnAreaReachesThePlayerStartWithJumpLinksClosed) {
    // The round controller keeps the links closed until the recipe's jumping round.
    level->SetLinksOpen(false);
    for (engine::Collider* area : SpawnAreas()) {
        for (const engine::NavAgentType& type : level->agentTypes) {
            SCOPED_TRACE(area->GetGameObject().Name() + " / " + type.name);
            // The path starts from the mesh position nearest the area's centre, not from the
            // centre itself, which may hang above the floor.
            engine::NavMeshHit from = Sample(area->GetTransform().Position(), kSpawnSampleDistance, type.id);
            ASSERT_TRUE(from.hit);
            engine::NavMeshPath path = Path(from.position, playerStart, type.id);
            // Only a complete path counts; one that merely gets closer to the player has another
            // status.
            EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
        }
    }
}

TEST_P(LevelScenesTest, EveryWalkableTriangleIsReachableWithJumpLinksClosed) {
    // Pickups are dropped on random triangles; none may lie on an island.
    level->SetLinksOpen(false);
    for (const engine::NavAgentType& type : level->agentTypes) {
        SCOPED_TRACE(type.name);
        const engine::NavMeshTriangulation mesh = level->nav.CalculateTriangulation(type.id);
        // An empty mesh would leave nothing to count and let the test pass.
        ASSERT_FALSE(mesh.indices.empty());
        int unreachable = 0;
        // Counts failures instead of asserting each one, so the message gives a single total for
        // the whole mesh.
        for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
            if (Path(playerStart, Centroid(mesh, t), type.id).status != engine::NavMeshPathStatus::Complete)
                ++unreachable;
        }
        EXPECT_EQ(unreachable, 0) << "of " << mesh.indices.size() / 3 << " triangles";
    }
}

TEST_P(LevelScenesTest, EveryWalkableTriangleStandsOnTheFloorLayer) {
    // The player's ground check casts down against "Floor" only.
    const std::uint32_t floor = engine::Layers::GetMask({Constants::LAYER_FLOOR});
    for (const engine::NavAgentType& type : level->agentTypes) {
        SCOPED_TRACE(type.name);
        const engine::NavMeshTriangulation mesh = level->nav.CalculateTriangulation(type.id);
        int floating = 0;
        for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
            engine::RaycastHit hit;
            const Vec3 above = Centroid(mesh, t) + Vec3(0, 0.5f, 0);
            // The ray starts half a unit above the triangle's centre and is one unit long, so it
            // reaches half a unit below it. Floor lying 0.3 under the mesh is hit after 0.8 units,
            // while floor 0.6 under it counts as missing. Triggers are ignored so that spawn
            // volumes cannot pass for floor.
            if (!level->physics.Raycast(above, {0, -1, 0}, hit, 1.0f, floor, engine::QueryTriggers::Ignore))
                ++floating;
        }
        EXPECT_EQ(floating, 0) << "of " << mesh.indices.size() / 3 << " triangles";
    }
}

TEST_P(LevelScenesTest, JumpLinksShortenTheWayBetweenPlatformAndGround) {
    const auto links = level->world.FindObjectsOfType<engine::NavMeshLink>(true);
    ASSERT_FALSE(links.empty());
    std::set<int> declared;
    for (const engine::NavAgentType& type : level->agentTypes)
        declared.insert(type.id);
    for (engine::NavMeshLink* link : links) {
        SCOPED_TRACE(link->GetGameObject().Name());
        EXPECT_TRUE(declared.count(link->AgentTypeId)) << "undeclared agent type " << link->AgentTypeId;
        const Vec3 start = link->WorldStart();
        const Vec3 end = link->WorldEnd();
        ASSERT_TRUE(Sample(start, 1.0f, link->AgentTypeId).hit);
        ASSERT_TRUE(Sample(end, 1.0f, link->AgentTypeId).hit);
        // The same two points are measured twice, first with links open and then closed, so any
        // difference in length comes from the links. Each pass ends with them closed again.
        level->SetLinksOpen(true);
        const engine::NavMeshPath jump = Path(start, end, link->AgentTypeId);
        level->SetLinksOpen(false);
        const engine::NavMeshPath walk = Path(start, end, link->AgentTypeId);
        ASSERT_EQ(jump.status, engine::NavMeshPathStatus::Complete);
        ASSERT_EQ(walk.status, engine::NavMeshPathStatus::Complete) << "platform unreachable without links";
        // A wide link is several parallel connections; the path may take one beside the centre.
        EXPECT_LT(PathLength(jump), glm::distance(start, end) + link->Width + 0.5f);
        // The walk has to be over two units longer, otherwise the link would gain an enemy next to
        // nothing.
        EXPECT_GT(PathLength(walk), PathLength(jump) + 2.0f);
    }
}

TEST_P(LevelScenesTest, RoundSpawnerListsEveryJumpLink) {
    std::set<engine::NavMeshLink*> listed;
    // An unresolved handle adds a null to the set, which the world's links never contain, so the
    // comparison fails. Listing a link twice goes unnoticed, since a set keeps one copy.
    for (const auto& handle : spawner->NavMeshLinks)
        listed.insert(handle.Get());
    const auto links = level->world.FindObjectsOfType<engine::NavMeshLink>(true);
    EXPECT_EQ(listed, std::set<engine::NavMeshLink*>(links.begin(), links.end()));
}

TEST_P(LevelScenesTest, CollidersAreOnTheGameLayers) {
    const std::set<std::string> solidLayers{Constants::LAYER_FLOOR, Constants::LAYER_DEFAULT,
                                            Constants::LAYER_GOTERRAIN};
    const auto areas = SpawnAreas();
    const std::set<engine::Collider*> spawnAreas(areas.begin(), areas.end());
    for (engine::Collider* collider : LevelColliders()) {
        const std::string& layer = engine::Layers::LayerToName(collider->GetGameObject().Layer());
        SCOPED_TRACE(collider->GetGameObject().Name() + " on \"" + layer + "\"");
        // Triggers and solid colliders follow opposite rules: a trigger must be a known spawn area
        // on the layer that rays skip, a solid one must be on a layer from the set above.
        if (collider->IsTrigger) {
            // Cover and line-of-sight rays test "Default" and "GOTerrain", which must not see spawn volumes.
            EXPECT_TRUE(spawnAreas.count(collider)) << "a trigger that no spawner uses";
            EXPECT_EQ(layer, "Ignore Raycast");
        } else {
            EXPECT_TRUE(solidLayers.count(layer));
        }
    }
}

TEST_P(LevelScenesTest, SolidCollidersAndNavigationSourcesMatch) {
    // What enemies walk around must be what stops the player and bullets, and the other way round.
    for (engine::Collider* collider : LevelColliders()) {
        if (collider->IsTrigger)
            continue;
        SCOPED_TRACE(collider->GetGameObject().Name());
        auto* source = collider->GetGameObject().GetComponent<engine::NavMeshSource>();
        ASSERT_NE(source, nullptr) << "solid without a navigation source";
        if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
            // Shape and dimensions are compared exactly, because even a small difference would let
            // agents walk into a wall or steer around empty space.
            EXPECT_EQ(source->Shape, engine::NavMeshSourceShape::Box);
            EXPECT_EQ(source->Size, box->Size);
        } else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider)) {
            EXPECT_EQ(source->Shape, engine::NavMeshSourceShape::Mesh);
            EXPECT_EQ(source->Vertices, mesh->Vertices);
            EXPECT_EQ(source->Indices, mesh->Indices);
        } else {
            ADD_FAILURE() << "level geometry is boxes and meshes";
        }
    }
    // The reverse direction covers every source in the world, not only those below the level
    // roots, and asks only that some collider sits on the same object.
    for (engine::NavMeshSource* source : level->world.FindObjectsOfType<engine::NavMeshSource>(true)) {
        EXPECT_NE(source->GetGameObject().GetComponent<engine::Collider>(), nullptr)
            << source->GetGameObject().Name() << ": navigation source without a collider";
    }
}

TEST_P(LevelScenesTest, MainCameraSeesThePlayerStart) {
    engine::Camera* camera = engine::Camera::Main(level->world);
    ASSERT_NE(camera, nullptr);
    // Aims one unit above the start, nearer the player's body than its feet. The tolerance keeps
    // that point between 0.2 and 0.8 of the view on both axes.
    const Vec3 view = camera->WorldToViewportPoint(playerStart + Vec3(0, 1, 0));
    EXPECT_GT(view.z, 0);
    EXPECT_NEAR(view.x, 0.5f, 0.3f);
    EXPECT_NEAR(view.y, 0.5f, 0.3f);
}

TEST_P(LevelScenesTest, MainCameraFollowsThePlayersBodyAndFadesWhatBlocksIt) {
    engine::Camera* camera = engine::Camera::Main(level->world);
    ASSERT_NE(camera, nullptr);
    auto* player = level->world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
    ASSERT_NE(player, nullptr);
    // Without this, an empty target and an empty player object would compare as equal below.
    ASSERT_TRUE(player->PlayerObject);
    auto* follow = camera->GetGameObject().GetComponent<QuarnSoftware::Utility::SimpleCameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->TargetToFollow.Get(), player->PlayerObject.Get());
    auto* fader = camera->GetGameObject().GetComponent<QuarnSoftware::Dunmarch::FadeObjectsBlockingPlayer>();
    ASSERT_NE(fader, nullptr);
    // The mask must match exactly; a further layer would make the camera fade objects that are not
    // marked as view blockers.
    EXPECT_EQ(fader->LayerMask, engine::Layers::GetMask({"ViewBlocker"}));
    EXPECT_EQ(fader->Player.Get(), player->PlayerObject.Get());
    EXPECT_EQ(fader->Camera.Get(), camera);
}

TEST_P(LevelScenesTest, ArenaIsWideAndOpen) {
    const engine::NavMeshTriangulation mesh = level->nav.CalculateTriangulation(0);
    ASSERT_FALSE(mesh.vertices.empty());
    // Starts from a real vertex instead of zero, so the bounds stay right even for an arena that
    // does not contain the origin.
    Vec3 low = mesh.vertices.front();
    Vec3 high = low;
    for (const Vec3& v : mesh.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    float area = 0;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const int* c = &mesh.indices[t * 3];
        const Vec3 a = mesh.vertices[c[0]];
        // Half the length of the cross product of two edges is the triangle's area: edges (2, 0,
        // 0) and (0, 0, 3) give 6 / 2 = 3. Sloped triangles count with their full surface, not
        // their footprint.
        area += 0.5f * glm::length(glm::cross(mesh.vertices[c[1]] - a, mesh.vertices[c[2]] - a));
    }
    const Vec3 extent = high - low;
    // The limits apply to the walkable mesh, not to the outer walls. An extent of 60 x 60 then
    // needs at least 0.6 * 3600 = 2160 square units of floor.
    EXPECT_GE(extent.x, 50.0f);
    EXPECT_LE(extent.x, 70.0f);
    EXPECT_GE(extent.z, 50.0f);
    EXPECT_LE(extent.z, 70.0f);
    // Room for a crowd: most of the arena is floor.
    EXPECT_GE(area, 0.6f * extent.x * extent.z);
}

INSTANTIATE_TEST_SUITE_P(Arenas, LevelScenesTest, ::testing::ValuesIn(kLevels));

// Stands outside the fixture because it compares levels with each other. They are loaded one after
// another, and only the copied area names outlive each world.
TEST(LevelScenesOrderTest, EveryLevelOffersTheSameSpawnAreasInTheSameOrder) {
    // One recipe's area weights (a weekly challenge names any level) must fit every level.
    std::vector<std::vector<std::string>> orders;
    for (const char* scene : kLevels) {
        LevelWorld level(scene);
        ASSERT_TRUE(level.loaded) << scene;
        auto* spawner = level.world.FindObjectOfType<RoundSpawner>();
        ASSERT_NE(spawner, nullptr) << scene;
        std::vector<std::string> names;
        for (const auto& area : spawner->CorrectlyOrderedSpawnAreas)
            names.push_back(area ? area->GetGameObject().Name() : "(unresolved)");
        orders.push_back(names);
    }
    EXPECT_EQ(orders[1], orders[0]);
    EXPECT_EQ(orders[2], orders[0]);
}

}  // namespace
}  // namespace levels_test
