/*
 * Applies JSON settings to a physics world and reads back its gravity and its table of ignored
 * layer pairs. One test covers a valid document, which has to succeed without a log entry. The
 * other runs malformed documents, which have to fail and log while their usable parts still take
 * effect.
 */
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

class PhysicsSettingsTest : public ::testing::Test {
protected:
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);
    LogCapture log;

    static int Layer(const char* name) { return Layers::NameToLayer(name); }
};

TEST_F(PhysicsSettingsTest, ALayerRestrictedToPartnersMeetsOnlyThem) {
    const auto settings = nlohmann::json::parse(R"({
        "Gravity": [0, -20, 0],
        "CollidesOnlyWith": { "EnemyAttack": ["Player"] } })");
    EXPECT_TRUE(ApplyPhysicsSettings(physics, settings));
    EXPECT_FLOAT_EQ(physics.Gravity().y, -20);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layer("EnemyAttack"), Layer("Player")));
    // The restricted layer is in this list too: it does not name itself as a partner, so it stops
    // meeting itself.
    for (const char* other : {"Default", "Enemies", "EnemyAttack", "Bullets", "Floor"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layer("EnemyAttack"), Layer(other)));
    }
    // Layers the document does not restrict keep meeting each other.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layer("Enemies"), Layer("Bullets")));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhysicsSettingsTest, MalformedMembersAreLoggedAndTheRestStillApplies) {
    struct Case {
        const char* document;
        // Whether EnemyAttack ends up ignoring Enemies, which is not among its partners.
        bool restrictionApplied;
    };
    // Bad gravity does not stop the restriction beside it. An unknown partner is dropped while
    // Player still counts, so that restriction holds. An unknown restricted layer, or a value of
    // the wrong JSON kind, restricts nothing.
    const Case cases[] = {
        {R"({"Gravity": [0, "down", 0], "CollidesOnlyWith": {"EnemyAttack": ["Player"]}})", true},
        {R"({"Gravity": [0, -9.81], "CollidesOnlyWith": {"NoSuchLayer": ["Player"]}})", false},
        {R"({"CollidesOnlyWith": {"EnemyAttack": ["Player", "NoSuchLayer"]}})", true},
        {R"({"CollidesOnlyWith": ["EnemyAttack"]})", false},
        {R"([1, 2, 3])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // A fresh world per case, since a restriction from one document would otherwise carry over
        // into the next.
        World caseWorld;
        PhysicsWorld& casePhysics = caseWorld.AddSystem<PhysicsWorld>(caseWorld);
        LogCapture caseLog;
        EXPECT_FALSE(ApplyPhysicsSettings(casePhysics, nlohmann::json::parse(c.document)));
        EXPECT_FALSE(caseLog.Entries().empty());
        // Gravity keeps its default of -9.81 in each case.
        EXPECT_FLOAT_EQ(casePhysics.Gravity().y, -9.81f);
        EXPECT_EQ(casePhysics.GetIgnoreLayerCollision(Layer("EnemyAttack"), Layer("Enemies")),
                  c.restrictionApplied);
        EXPECT_FALSE(casePhysics.GetIgnoreLayerCollision(Layer("EnemyAttack"), Layer("Player")));
    }
}

}  // namespace
}  // namespace engine
