/*
 * Checks the parts of Utils that draw random values or choose among candidates: weighted picks,
 * points on a navigation mesh, floats between bounds, and which of several ray hits comes first.
 * The random tests share a fixture that seeds the common generator, and callbacks count the
 * overlap queries made. The ray hit tests need no game state and build their colliders in a small
 * world of their own.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "core/SpawnWeight.h"
#include "core/Utils.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Testing::GameStateFixture;
using Utility::NavMeshTriangulation;
using Utility::Utils;

class UtilsRandomTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The generator is shared, so a fixed seed gives each test the same draws whichever tests
        // ran before it.
        engine::Random::Shared().Seed(1234);
    }
};

TEST_F(UtilsRandomTest, WeightedPickWalksTheCumulativeWeights) {
    struct Case {
        std::vector<float> weights;
        float r;
        std::optional<std::size_t> picked;
    };
    // The first three weights add up to 0.2, 0.7 and 1.0. A draw equal to a bound belongs to the
    // next entry, so 0.2 picks index 1 and 0.65 still does. A draw at the very end picks the last
    // entry with a positive weight, and a zero weight is passed over even for a draw of 0. Weights
    // summing to 0.6 still yield a pick for 0.9.
    const Case cases[] = {
        {{0.2f, 0.5f, 0.3f}, 0.0f, 0}, {{0.2f, 0.5f, 0.3f}, 0.2f, 1}, {{0.2f, 0.5f, 0.3f}, 0.65f, 1},
        {{0.2f, 0.5f, 0.3f}, 0.7f, 2}, {{0.2f, 0.5f, 0.3f}, 1.0f, 2}, {{0.5f, 0.5f, 0.0f}, 1.0f, 1},
        {{0.0f, 1.0f}, 0.0f, 1},       {{0.3f, 0.3f}, 0.9f, 1},       {{1.0f}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " n=" << c.weights.size());
        EXPECT_EQ(Utils::PickWeightedIndex(c.weights, c.r), c.picked);
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Invalid weight setup"), 0u);
}

TEST_F(UtilsRandomTest, WeightedPickOfNothingPickableLogsAndPicksNothing) {
    // An empty list, all zeros and a negative weight each leave nothing to pick, and each logs the
    // message once.
    const std::vector<std::vector<float>> lists = {{}, {0.0f, 0.0f}, {-1.0f}};
    for (const auto& weights : lists) {
        EXPECT_EQ(Utils::PickWeightedIndex(weights, 0.5f), std::nullopt);
    }
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Invalid weight setup - ended up not picking an enemy to spawn"),
        3u);
    EXPECT_EQ(Utils::WeightedRandomSpawn({}), nullptr);
}

TEST_F(UtilsRandomTest, WeightedRandomSpawnAnswersOneOfTheListsOwnWeights) {
    auto a = std::make_shared<AI::Utility::SpawnWeight>();
    auto b = std::make_shared<AI::Utility::SpawnWeight>();
    a->Weight = 0.0f;
    b->Weight = 1.0f;
    // The weightless entry comes first in the list, so it would win if a low draw were not made to
    // skip it.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Utils::WeightedRandomSpawn({a, b}), b);
}

TEST_F(UtilsRandomTest, EmptyTriangulationAnswersZeroWithoutDrawing) {
    engine::Random::State before = engine::Random::Shared().GetState();
    int queries = 0;
    // The comma expression counts the call and then answers 0 overlaps, meaning the spot is free.
    auto overlap = [&](const glm::vec3&, float, int) { return ++queries, 0; };
    EXPECT_EQ(Utils::PickRandomLocationOnNavmesh(NavMeshTriangulation{}, 1.0f, overlap, ~0), glm::vec3(0.0f));
    // Two indices make no whole triangle, so this mesh is treated like an empty one.
    NavMeshTriangulation twoIndices{{glm::vec3(1), glm::vec3(2)}, {0, 1}, {}};
    EXPECT_EQ(Utils::PickRandomLocationOnNavmesh(twoIndices, 1.0f, overlap, ~0), glm::vec3(0.0f));
    // An unchanged state proves that no number was drawn, so the early answer does not shift later
    // seeded results.
    EXPECT_EQ(engine::Random::Shared().GetState(), before);
    EXPECT_EQ(queries, 0);
}

TEST_F(UtilsRandomTest, PointLiesOnTheTriangleAndBlockedAttemptsGiveUpAfterFive) {
    // A flat right triangle with legs of 4 along x and z. Its points satisfy x >= 0, z >= 0 and x
    // + z <= 4, which the loop checks with a little room for rounding on the sloped side.
    NavMeshTriangulation mesh{{glm::vec3(0, 0, 0), glm::vec3(4, 0, 0), glm::vec3(0, 0, 4)}, {0, 1, 2}, {0}};
    int queries = 0;
    // Also checks that the caller's radius and mask reach the query unchanged.
    auto free = [&](const glm::vec3&, float radius, int mask) {
        EXPECT_FLOAT_EQ(radius, 2.5f);
        EXPECT_EQ(mask, 8);
        return ++queries, 0;
    };
    for (int i = 0; i < 20; ++i) {
        glm::vec3 p = Utils::PickRandomLocationOnNavmesh(mesh, 2.5f, free, 8);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.x + p.z, 4.0f + 1e-4f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // One query for each of the 20 points: a free spot is taken at the first attempt.
    EXPECT_EQ(queries, 20);
    queries = 0;
    // Reports an overlap everywhere, so every attempt fails and the search gives up with the zero
    // vector.
    auto blocked = [&](const glm::vec3&, float, int) { return ++queries, 1; };
    EXPECT_EQ(Utils::PickRandomLocationOnNavmesh(mesh, 1.0f, blocked, 8), glm::vec3(0.0f));
    EXPECT_EQ(queries, 5);
}

TEST_F(UtilsRandomTest, TriangleNamingAMissingVertexGivesZero) {
    // Only vertex 0 exists, so index 7 is out of range. The error is logged once, not once per
    // attempt.
    NavMeshTriangulation mesh{{glm::vec3(1)}, {0, 0, 7}, {0}};
    EXPECT_EQ(Utils::PickRandomLocationOnNavmesh(mesh, 1.0f, nullptr, 0), glm::vec3(0.0f));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "names vertex 7"), 1u);
}

TEST_F(UtilsRandomTest, RandomFloatStaysWithinBounds) {
    EXPECT_EQ(Utils::GetRandomFloatBetweenBounds(glm::vec2(3.5f, 3.5f)), 3.5f);
    for (int i = 0; i < 100; ++i) {
        float value = Utils::GetRandomFloatBetweenBounds(glm::vec2(-2.0f, 1.0f));
        EXPECT_GE(value, -2.0f);
        EXPECT_LE(value, 1.0f);
    }
}

}  // namespace

namespace {

using QuarnSoftware::Dunmarch::Utility::Utils;

// Ray hits against named colliders; colliders named "Victim..." count as attackable.
class HitOrderingTest : public ::testing::Test {
protected:
    // The world owns the object, so the reference is good only while the world lives.
    engine::Collider& MakeCollider(const std::string& name) {
        return world.CreateGameObject(name).AddComponent<engine::SphereCollider>();
    }
    static bool IsVictim(const engine::Collider& collider) {
        return collider.GetGameObject().Name().starts_with("Victim");
    }
    engine::RaycastHit Hit(engine::Collider& collider, float distance) {
        engine::RaycastHit hit;
        hit.collider = &collider;
        hit.distance = distance;
        return hit;
    }

    // Has to stay above the colliders: members are initialised in this order, and MakeCollider
    // already uses the world.
    engine::World world;
    engine::Collider& victim = MakeCollider("Victim");
    engine::Collider& wall = MakeCollider("Wall");
    engine::Collider& farWall = MakeCollider("Far Wall");
};

TEST_F(HitOrderingTest, AttackableFirstOnlyWhenStrictlyNearerThanEveryOtherHit) {
    struct Case {
        const char* what;
        std::vector<engine::RaycastHit> hits;
        int count;
        bool expected;
    };
    // Hits come in no particular order, so the nearest victim is compared with the nearest other
    // collider. With 0.5 against walls at 1 and 9 the victim wins, while a tie goes to the wall. A
    // distance of 9999 counts as no hit, so a victim exactly there does not win.
    const Case cases[] = {
        {"no hits", {}, 0, false},
        {"only the victim", {Hit(victim, 5)}, 1, true},
        {"only walls", {Hit(wall, 2), Hit(farWall, 3)}, 2, false},
        {"victim before the wall", {Hit(wall, 6), Hit(victim, 4)}, 2, true},
        {"wall before the victim", {Hit(victim, 4), Hit(wall, 3)}, 2, false},
        {"equal distances", {Hit(victim, 4), Hit(wall, 4)}, 2, false},
        {"nearest of each side counts", {Hit(farWall, 1), Hit(victim, 0.5f), Hit(wall, 9)}, 3, true},
        // The count bounds the walk: the wall after it is ignored.
        {"hits past the count", {Hit(victim, 4), Hit(wall, 1)}, 1, true},
        {"a count beyond the array", {Hit(victim, 4)}, 5, true},
        {"victim at the no-hit distance", {Hit(victim, 9999)}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utils::HitsAttackableColliderFirst(c.hits, c.count, IsVictim), c.expected);
    }
}

TEST_F(HitOrderingTest, AnEntryWithoutAColliderEndsTheWalk) {
    // The walk stops at the empty entry, so the wall at 1 is never seen and the victim at 5 wins.
    // With the empty entry first, the victim behind it goes unseen too.
    std::vector<engine::RaycastHit> hits{Hit(victim, 5), engine::RaycastHit{}, Hit(wall, 1)};
    EXPECT_TRUE(Utils::HitsAttackableColliderFirst(hits, 3, IsVictim));
    hits = {engine::RaycastHit{}, Hit(victim, 1)};
    EXPECT_FALSE(Utils::HitsAttackableColliderFirst(hits, 2, IsVictim));
}

}  // namespace
