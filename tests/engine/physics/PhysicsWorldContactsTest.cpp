/*
 * Moves objects into and out of contact and compares the exact callbacks each side receives. The
 * scenes step by hand, and the recorders are emptied after a check, so an expected list covers
 * just the steps since the last time its recorder was emptied. Trigger tests come first: their
 * life cycle, colliders that vanish, the need for a rigid body, and large crowds. Tests of child
 * colliders, solid collisions and ignored layers follow. Positions are chosen so that overlap can
 * be worked out from sizes alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::ContactRecorder;
using testing::PhysicsScene;
using Events = std::vector<std::string>;

// A static trigger zone and a kinematic sphere that the tests move in and out of it.
class TriggerTest : public ::testing::Test {
protected:
    // Runs after all members are built but before any step, so the first step already sees the
    // zone as a trigger and the mover with its body. Without that body neither side would report
    // anything.
    TriggerTest() {
        zone.IsTrigger = true;
        scene.Body(mover, true);
    }

    // The zone reaches x = 1. At 0.5 the sphere of radius 0.5 spans 0 to 1 and overlaps it, while
    // at 5 it spans 4.5 to 5.5 and is clear.
    void MoveIn() { mover.GetTransform().SetPosition(Vec3(0.5f, 0, 0)); }
    void MoveOut() { mover.GetTransform().SetPosition(Vec3(5, 0, 0)); }
    // Empties both recorders, so the next call sees only later events.
    void ExpectEvents(const Events& atZone, const Events& atMover) {
        EXPECT_EQ(zoneEvents.Take(), atZone);
        EXPECT_EQ(moverEvents.Take(), atMover);
    }

    // The scene has to come first, since the members after it are built from it, and the recorders
    // need the colliders.
    PhysicsScene scene;
    BoxCollider& zone = scene.Box("Zone", Vec3(0), Vec3(2));
    SphereCollider& mover = scene.Sphere("Mover", Vec3(5, 0, 0));
    ContactRecorder& zoneEvents = zone.GetGameObject().AddComponent<ContactRecorder>();
    ContactRecorder& moverEvents = mover.GetGameObject().AddComponent<ContactRecorder>();
};

TEST_F(TriggerTest, EnterStayEveryStepAndExitReachBothSides) {
    scene.Steps(1);
    ExpectEvents({}, {});
    MoveIn();
    scene.Steps(1);
    ExpectEvents({"TriggerEntered Mover"}, {"TriggerEntered Zone"});
    // One stay per step, and none in the step that entered.
    scene.Steps(2);
    ExpectEvents({"TriggerStaying Mover", "TriggerStaying Mover"},
                 {"TriggerStaying Zone", "TriggerStaying Zone"});
    MoveOut();
    scene.Steps(1);
    ExpectEvents({"TriggerExited Mover"}, {"TriggerExited Zone"});
    scene.Steps(1);
    ExpectEvents({}, {});
}

// A contact that ends because one side left is dropped silently. When that side returns while
// still overlapping, the contact counts as new and enters again instead of staying.
TEST_F(TriggerTest, LeavingTheWorldMidContactSendsNoExitAndComingBackEntersAgain) {
    struct Case {
        const char* name;
        bool zoneLeaves;
        std::function<void(Collider&, bool)> setPresent;
    };
    const Case cases[] = {
        {"zone collider disabled", true, [](Collider& c, bool on) { c.SetEnabled(on); }},
        {"zone object deactivated", true, [](Collider& c, bool on) { c.GetGameObject().SetActive(on); }},
        {"mover collider disabled", false, [](Collider& c, bool on) { c.SetEnabled(on); }},
        {"mover object deactivated", false, [](Collider& c, bool on) { c.GetGameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two colliders have different types, so the cast gives the conditional a common one.
        Collider& leaving = c.zoneLeaves ? static_cast<Collider&>(zone) : mover;
        MoveIn();
        scene.Steps(1);
        // The enter events are not the point here, and left in place they would spoil the next
        // check.
        zoneEvents.Take();
        moverEvents.Take();

        c.setPresent(leaving, false);
        scene.Steps(2);
        ExpectEvents({}, {});
        c.setPresent(leaving, true);
        scene.Steps(1);
        ExpectEvents({"TriggerEntered Mover"}, {"TriggerEntered Zone"});

        // Ends the contact properly. The cases share one scene, so each has to leave the mover
        // outside and the recorders empty for the next.
        MoveOut();
        scene.Steps(1);
        ExpectEvents({"TriggerExited Mover"}, {"TriggerExited Zone"});
    }
}

// Turns its own object off when something enters, the way a pickup disappears.
class DisableOnEnter : public Component {
public:
    void OnTriggerEntered(Collider&) override { GetGameObject().SetActive(false); }
};

TEST_F(TriggerTest, ACallbackMayDeactivateItsOwnObject) {
    // Both sides must still hear of the entry although the zone goes inactive during its callback,
    // and no exit may follow.
    zone.GetGameObject().AddComponent<DisableOnEnter>();
    MoveIn();
    scene.Steps(1);
    ExpectEvents({"TriggerEntered Mover"}, {"TriggerEntered Zone"});
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
    scene.Steps(3);
    ExpectEvents({}, {});
    // The mover never left, so reactivation alone gives a new entry, which turns the zone off once
    // more.
    zone.GetGameObject().SetActive(true);
    scene.Steps(1);
    ExpectEvents({"TriggerEntered Mover"}, {"TriggerEntered Zone"});
}

TEST_F(TriggerTest, ADestroyedColliderSendsNoExit) {
    MoveIn();
    scene.Steps(1);
    zoneEvents.Take();
    // Destruction takes effect at the end of the frame, so the first of the three steps still
    // reports a stay. The mover's recorder goes with its object, which is why only the zone's is
    // read from here on.
    scene.world.Destroy(mover.GetGameObject());
    scene.Steps(3);
    EXPECT_EQ(zoneEvents.Take(),
              Events{"TriggerStaying Mover"});  // the step of the frame it was destroyed in
}

TEST(TriggerFollowTest, ATriggerReparentedUnderABodyStartsReporting) {
    PhysicsScene scene;
    BoxCollider& zone = scene.Box("Zone", Vec3(0), Vec3(2));
    zone.IsTrigger = true;
    SphereCollider& effect = scene.Sphere("Effect", Vec3(0.5f, 0, 0));
    effect.IsTrigger = true;
    // Far from the zone, so any contact has to come from the effect and not from the enemy's own
    // position.
    GameObject& enemy = scene.Object("Enemy", Vec3(0, 0, 8));
    enemy.AddComponent<Rigidbody>().IsKinematic = true;
    auto& atEnemy = enemy.AddComponent<ContactRecorder>();
    auto& atZone = zone.GetGameObject().AddComponent<ContactRecorder>();
    scene.Steps(1);
    EXPECT_TRUE(atZone.Take().empty());  // two static triggers

    // Reparenting keeps the world position: the effect stays at (0.5, 0, 0) inside the zone, where
    // a kept local position would put it at z = 8. It now belongs to the enemy's body, so the pair
    // is no longer static. The zone is told the collider's name, while the enemy's recorder hears
    // of the zone.
    effect.GetTransform().SetParent(&enemy.GetTransform());
    scene.Steps(1);
    EXPECT_EQ(atZone.Take(), Events{"TriggerEntered Effect"});
    EXPECT_EQ(atEnemy.Take(), Events{"TriggerEntered Zone"});
    EXPECT_EQ(effect.AttachedRigidbody(), enemy.GetComponent<Rigidbody>());
}

TEST(TriggerFollowTest, ATriggerOnAFallingBodyMeetsTheFloor) {
    PhysicsScene scene;
    BoxCollider& floor = scene.Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SphereCollider& grenade = scene.Sphere("Grenade", Vec3(0, 2, 0), 0.2f);
    grenade.IsTrigger = true;
    scene.Body(grenade);
    auto& atGrenade = grenade.GetGameObject().AddComponent<ContactRecorder>();
    auto& atFloor = floor.GetGameObject().AddComponent<ContactRecorder>();
    // Height at the start of the latest step, so that after the loop it tells where the sphere was
    // just before contact.
    float before = 0;
    // Falling the 1.8 from y = 2 to y = 0.2 takes about 0.6 s, or some 30 steps. The limit of 100
    // only ends the loop if contact never comes.
    for (int step = 0; step < 100 && atGrenade.events.empty(); ++step) {
        before = grenade.GetTransform().Position().y;
        scene.Steps(1);
    }
    EXPECT_EQ(atGrenade.Take(), Events{"TriggerEntered Floor"});
    EXPECT_EQ(atFloor.Take(), Events{"TriggerEntered Grenade"});
    // Entered in the first step that ends with the sphere touching the floor's top at y = 0.
    EXPECT_GT(before, 0.2f);
    EXPECT_LE(grenade.GetTransform().Position().y, 0.2f);
}

TEST(TriggerRuleTest, ATriggerContactNeedsARigidBodyOnOneSide) {
    enum class Body { None, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Body zoneBody;
        bool otherIsTrigger;
        Body otherBody;
        bool reported;
    };
    // The overlap is the same in all cases. Only the pairs without a body on either side go
    // unreported, and a kinematic body is enough.
    const Case cases[] = {
        {"static trigger, static collider", Body::None, false, Body::None, false},
        {"static trigger, kinematic collider", Body::None, false, Body::Kinematic, true},
        {"static trigger, dynamic collider", Body::None, false, Body::Dynamic, true},
        {"kinematic trigger, static collider", Body::Kinematic, false, Body::None, true},
        {"static trigger, static trigger", Body::None, true, Body::None, false},
        {"static trigger, kinematic trigger", Body::None, true, Body::Kinematic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        // Gravity is off so that a dynamic body stays where it was put.
        auto addBody = [&](Collider& collider, Body body) {
            if (body == Body::None)
                return;
            scene.Body(collider, body == Body::Kinematic).UseGravity = false;
        };
        BoxCollider& zone = scene.Box("Zone", Vec3(0), Vec3(2));
        zone.IsTrigger = true;
        addBody(zone, c.zoneBody);
        SphereCollider& other = scene.Sphere("Other", Vec3(0.5f, 0, 0));
        other.IsTrigger = c.otherIsTrigger;
        addBody(other, c.otherBody);
        auto& events = zone.GetGameObject().AddComponent<ContactRecorder>();
        scene.Steps(1);
        EXPECT_EQ(events.Take(), c.reported ? Events{"TriggerEntered Other"} : Events{});
    }
}

// A trigger of radius 2 on "EnemyAttack" among a row of small enemy bodies, three of them inside,
// and a player body inside. However many objects share the layers it meets (a few: each is tested
// on its own; many: through the broadphase), it must report exactly the ones inside.
TEST(TriggerRuleTest, ATriggerReportsExactlyWhatIsInsideHoweverManyObjectsItsLayersHold) {
    struct Case {
        const char* name;
        int enemies;
        bool meetsEnemies;
    };
    const Case cases[] = {
        {"a few objects, every layer met", 4, true},
        {"many objects, every layer met", 40, true},
        {"many enemies, only the player met", 40, false},
    };
    const int enemyLayer = Layers::NameToLayer("Enemies");
    const int attackLayer = Layers::NameToLayer("EnemyAttack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        // The last argument says whether to ignore the pair, hence the negation.
        scene.physics.IgnoreLayerCollision(attackLayer, enemyLayer, !c.meetsEnemies);
        SphereCollider& trigger = scene.Sphere("Trigger", Vec3(0), 2, attackLayer);
        trigger.IsTrigger = true;
        ContactRecorder& events = trigger.GetGameObject().AddComponent<ContactRecorder>();
        scene.Body(scene.Sphere("Player", Vec3(0, 0, 1), 0.25f, Layers::NameToLayer("Player")), true);
        for (int i = 0; i < c.enemies; ++i) {
            // Enemy i has its near edge at 0.75 + 0.5 * i. For 0, 1 and 2 that is 0.75, 1.25 and
            // 1.75, inside the trigger's radius of 2, while enemy 3 begins at 2.25 and is outside.
            const Vec3 at(1.0f + 0.5f * static_cast<float>(i), 0, 0);
            scene.Body(scene.Sphere("Enemy " + std::to_string(i), at, 0.25f, enemyLayer), true);
        }
        scene.Steps(1);
        Events entered = events.Take();
        // The order of callbacks within a step is not part of the check, so the names are sorted
        // to match the expected list.
        std::sort(entered.begin(), entered.end());
        const Events expected = c.meetsEnemies ? Events{"TriggerEntered Enemy 0", "TriggerEntered Enemy 1",
                                                        "TriggerEntered Enemy 2", "TriggerEntered Player"}
                                               : Events{"TriggerEntered Player"};
        EXPECT_EQ(entered, expected);
        // Nothing has moved, so a second step must give one event per object inside, neither
        // missing nor doubled.
        scene.Steps(1);
        EXPECT_EQ(events.Take().size(), expected.size()) << "each stays";
    }
}

TEST(ChildColliderTest, ContactsReachTheChildAndItsRigidBodysObject) {
    PhysicsScene scene;
    BoxCollider& zone = scene.Box("Zone", Vec3(0), Vec3(2));
    zone.IsTrigger = true;
    GameObject& root = scene.Object("Enemy", Vec3(0, 0, 5));
    root.AddComponent<Rigidbody>().IsKinematic = true;
    root.AddComponent<SphereCollider>();
    GameObject& child = scene.world.CreateGameObject("Radius", &root.GetTransform());
    // World z is 5 - 4 = 1, right at the zone's face, so the child's sphere reaches 0.5 into it.
    child.GetTransform().SetLocalPosition(Vec3(0, 0, -4));  // inside the zone; the root is not
    child.AddComponent<SphereCollider>(0.5f).IsTrigger = true;
    auto& atZone = zone.GetGameObject().AddComponent<ContactRecorder>();
    auto& atRoot = root.AddComponent<ContactRecorder>();
    auto& atChild = child.AddComponent<ContactRecorder>();

    scene.Steps(1);

    // The zone hears of one contact, under the child's name, even though two objects on the other
    // side are told.
    EXPECT_EQ(atZone.Take(), Events{"TriggerEntered Radius"});
    EXPECT_EQ(atChild.Take(), Events{"TriggerEntered Zone"});
    EXPECT_EQ(atRoot.Take(), Events{"TriggerEntered Zone"});  // not the body's own collider
}

class CollisionTest : public ::testing::Test {
protected:
    CollisionTest() { scene.Body(crate); }
    // Steps until the crate reports something (at most two seconds).
    Events StepUntilCrateReports() {
        // Stops at the first step with events, so the result never mixes an entry with later
        // stays. It is empty if the limit runs out.
        for (int i = 0; i < 100; ++i) {
            scene.Steps(1);
            if (!crateEvents.events.empty())
                return crateEvents.Take();
        }
        return {};
    }

    PhysicsScene scene;
    BoxCollider& floor = scene.Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    // The underside starts at y = 0.5, which leaves a fall of 0.5 to the floor's top at 0.
    BoxCollider& crate = scene.Box("Crate", Vec3(0, 1, 0));
    ContactRecorder& floorEvents = floor.GetGameObject().AddComponent<ContactRecorder>();
    ContactRecorder& crateEvents = crate.GetGameObject().AddComponent<ContactRecorder>();
};

TEST_F(CollisionTest, ALandingBodyEntersStaysAndExitsWhenLifted) {
    EXPECT_EQ(StepUntilCrateReports(), Events{"CollisionEntered Floor"});
    EXPECT_EQ(floorEvents.Take(), Events{"CollisionEntered Crate"});
    // A reference into the recorder, so the checks on it have to come before the next step
    // overwrites it.
    const Collision& onCrate = crateEvents.lastCollision;
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    ASSERT_FALSE(onCrate.contacts.empty());
    EXPECT_NEAR(onCrate.contacts[0].normal.y, 1, 1e-3);  // from the floor toward the crate
    EXPECT_EQ(onCrate.contacts[0].thisCollider, &crate);
    // Seen from the crate the floor comes up at the speed of a 0.5 m fall.
    EXPECT_NEAR(onCrate.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.5f), 0.2f);
    EXPECT_GT(onCrate.impulse.y, 0);
    const Collision& onFloor = floorEvents.lastCollision;
    EXPECT_EQ(onFloor.rigidbody, crate.AttachedRigidbody());
    // Each side gets the normal pointing toward itself, so the floor sees the opposite sign.
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1, 1e-3);

    scene.Steps(1);
    EXPECT_EQ(crateEvents.Take(), Events{"CollisionStaying Floor"});
    // Lifting by hand ends the contact, but the exit is sent only by the next step.
    crate.GetTransform().SetPosition(Vec3(0, 5, 0));
    scene.Steps(1);
    EXPECT_EQ(crateEvents.Take(), Events{"CollisionExited Floor"});
    // The floor's recorder was not emptied after the stay, so it holds both events. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(floorEvents.Take(), (Events{"CollisionStaying Crate", "CollisionExited Crate"}));
}

TEST_F(CollisionTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    const int enemies = Layers::NameToLayer("Enemies");
    scene.physics.IgnoreLayerCollision(0, enemies);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_TRUE(scene.physics.GetIgnoreLayerCollision(enemies, 0));
    crate.GetGameObject().SetLayer(enemies);
    // Spans y = -4 to 0, so the crate passes into it on its way down. One second of free fall
    // takes the crate from 1 to about -3.9.
    BoxCollider& zone = scene.Box("Zone", Vec3(0, -2, 0), Vec3(4));
    zone.IsTrigger = true;

    scene.Steps(50);
    EXPECT_LT(crate.GetTransform().Position().y, -2);  // fell through the floor and the zone
    EXPECT_TRUE(crateEvents.Take().empty());

    scene.physics.IgnoreLayerCollision(0, enemies, false);
    // At y = -2 the crate spans -2.5 to -1.5. That is inside the zone but below the floor, whose
    // underside is at -1, so only the trigger reports. The crate still has its falling speed,
    // about 0.2 per step, which is too little to leave the zone.
    crate.GetTransform().SetPosition(Vec3(0, -2, 0));
    scene.Steps(1);
    EXPECT_EQ(crateEvents.Take(), Events{"TriggerEntered Zone"});
}

// The door overlaps the wall by half its width, yet solid contacts need a dynamic body. A
// kinematic one is enough only for triggers.
TEST(KinematicContactTest, KinematicAndStaticSolidsReportNoCollision) {
    PhysicsScene scene;
    BoxCollider& wall = scene.Box("Wall", Vec3(0));
    BoxCollider& door = scene.Box("Door", Vec3(0.5f, 0, 0));
    scene.Body(door, true);
    auto& events = wall.GetGameObject().AddComponent<ContactRecorder>();
    scene.Steps(3);
    EXPECT_TRUE(events.Take().empty());
}

}  // namespace
}  // namespace engine
