/*
 * Steps a small physics scene in fixed increments of kStep and compares velocities and poses with
 * values worked out by hand. A test builds colliders through PhysicsScene, attaches a body, sets
 * its fields and advances the scene, because forces, moves and field changes mostly show only in
 * the step that follows. The fixture's scene is new for each test; tests that loop over cases
 * build a local scene per case, so no motion carries over. Gravity is switched off where it would
 * blur the effect being measured.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::kStep;
using testing::PhysicsScene;

// An absolute tolerance. Near 10, neighbouring floats are about 1e-6 apart, so this leaves room
// for rounding built up over a few steps.
constexpr float kTolerance = 1e-4f;

class RigidbodyTest : public ::testing::Test {
protected:
    PhysicsScene scene;
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnABox) {
    // One unit tall and centred at -0.5, so its top lies at y = 0 and the ball comes to rest with
    // its centre one radius, 0.5, above that.
    scene.Box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    SphereCollider& ball = scene.Sphere("Ball", Vec3(0, 3, 0));
    Rigidbody& body = scene.Body(ball);

    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, kTolerance);
    EXPECT_LT(ball.GetTransform().Position().y, 3);
    // The drop is g * h * h rather than half of that, because a step updates the velocity first
    // and then moves the body by the new velocity.
    EXPECT_NEAR(ball.GetTransform().Position().y, 3 - 9.81f * kStep * kStep, kTolerance);

    // Falling the 2.5 units from 3 to 0.5 takes about sqrt(2 * 2.5 / 9.81) = 0.71 s; the remaining
    // steps let the contact settle.
    scene.Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0, 0.05f);
    EXPECT_EQ(scene.physics.Gravity(), Vec3(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, ForceModesOnAMassOfTwo) {
    struct Case {
        ForceMode mode;
        const char* name;
        float atOnce;     // velocity right after the call
        float afterStep;  // velocity after one step
    };
    // All cases push with 10 on a mass of 2. Force and Impulse divide by the mass (10 / 2 = 5),
    // the other two ignore it. Force and Acceleration are scaled by kStep and wait for the step,
    // while Impulse and VelocityChange show in the velocity at once.
    const Case cases[] = {
        {ForceMode::Force, "force", 0, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, "acceleration", 0, 10.0f * kStep},
        {ForceMode::Impulse, "impulse", 10.0f / 2, 10.0f / 2},
        {ForceMode::VelocityChange, "velocity change", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Rigidbody& body = s.Body(s.Sphere("Ball", Vec3(0)));
        body.Mass = 2;
        body.UseGravity = false;
        // Simulates the body once before the push. The case with no step in between is covered by
        // AForceAddedWhenTheBodyIsEnabledCounts.
        s.Steps(1);

        body.AddForce(Vec3(10, 0, 0), c.mode);
        EXPECT_NEAR(body.Velocity().x, c.atOnce, kTolerance);
        s.Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.afterStep, kTolerance);
        s.Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.afterStep, kTolerance);  // a force lasts one step only
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetTurnsTheBodyUnlessRotationIsFrozen) {
    // Both constants are converted to one type, since a braced list in a range-for must have
    // elements of a single type.
    for (std::uint32_t constraints : {std::uint32_t{kConstraintsNone}, std::uint32_t{kFreezeRotation}}) {
        SCOPED_TRACE(constraints);
        PhysicsScene s;
        Rigidbody& body = s.Body(s.Box("Crate", Vec3(0)));
        body.UseGravity = false;
        body.Constraints = constraints;
        s.Steps(1);
        // The linear part does not depend on the offset: an impulse of 5 on a mass of 1 gives 5
        // along z in both cases. Only the spin differs.
        body.AddForceAtPosition(Vec3(0, 0, 5), Vec3(1, 0, 0), ForceMode::Impulse);
        s.Steps(1);
        EXPECT_NEAR(body.Velocity().z, 5, kTolerance);
        float spin = glm::length(body.AngularVelocity());
        if (constraints == kFreezeRotation) {
            // Compared exactly: a frozen rotation must leave no spin at all, not merely a small
            // one.
            EXPECT_EQ(spin, 0);
        } else {
            EXPECT_NEAR(body.AngularVelocity().y, -30, 0.1f);  // (1, 0, 0) x (0, 0, 5) over I = 1/6
        }
    }
}

TEST_F(RigidbodyTest, AForceAddedWhenTheBodyIsEnabledCounts) {
    // A pooled throwable: taken from its pool and pushed in the same hook, before any step.
    Rigidbody& body = scene.Body(scene.Sphere("Grenade", Vec3(0)));
    body.UseGravity = false;
    body.GetGameObject().SetActive(false);
    scene.Steps(1);
    body.GetGameObject().SetActive(true);
    // With no mode given this acts as a plain force, hence 50 * kStep on a mass of 1. The point
    // lies one unit above the centre, so the torque (0, 1, 0) x (0, 0, 50) = (50, 0, 0) must also
    // turn the body. Losing the push would leave both values at zero.
    body.AddForceAtPosition(Vec3(0, 0, 50), Vec3(0, 1, 0));
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().z, 50 * kStep, kTolerance);
    EXPECT_GT(glm::length(body.AngularVelocity()), 0);
}

TEST_F(RigidbodyTest, FrozenAxesAndDisabledGravityKeepItInPlace) {
    // Gravity stays on for this one, so only the frozen axis holds it up. The other body has no
    // constraint and relies on UseGravity alone; three units between them keep the spheres from
    // touching.
    Rigidbody& frozen = scene.Body(scene.Sphere("Frozen", Vec3(0, 5, 0)));
    frozen.Constraints = kFreezePositionY;
    Rigidbody& floating = scene.Body(scene.Sphere("Floating", Vec3(3, 5, 0)));
    floating.UseGravity = false;
    scene.Steps(10);
    EXPECT_FLOAT_EQ(frozen.GetTransform().Position().y, 5);
    EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 5);
}

TEST_F(RigidbodyTest, DragSlowsEachStep) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0)));
    body.UseGravity = false;
    body.Drag = 5;
    body.SetVelocity(Vec3(10, 0, 0));
    scene.Steps(1);
    // Drag scales the velocity by 1 - Drag * kStep in each step, and that factor is held at zero
    // once the product passes 1.
    EXPECT_NEAR(body.Velocity().x, 10 * (1 - 5 * kStep), kTolerance);
    body.Drag = 100;  // more than a step can take: stops, never reverses
    scene.Steps(1);
    EXPECT_EQ(body.Velocity().x, 0);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    scene.Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    BoxCollider& pusher = scene.Box("Pusher", Vec3(-2, 0.5f, 0));
    Rigidbody& kinematic = scene.Body(pusher, true);
    Rigidbody& ball = scene.Body(scene.Sphere("Ball", Vec3(0, 0.5f, 0)));
    scene.Steps(5);

    // Moves the pusher from x = -2 to 0.5 in steps of 0.1. Its front face starts at -1.5 and the
    // ball's near side at -0.5, so they meet after about ten steps and the rest of the run pushes.
    for (int i = 1; i <= 25; ++i) {
        pusher.GetTransform().SetPosition(Vec3(-2 + i * 0.1f, 0.5f, 0));
        scene.Steps(1);
    }
    // Nobody sets this velocity: it comes from the change of the transform over one step, 0.1 /
    // kStep.
    EXPECT_NEAR(kinematic.Velocity().x, 0.1f / kStep, 1e-2);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5f, kTolerance);  // physics never moved it
    EXPECT_GT(ball.GetTransform().Position().x, 1);
    RaycastHit hit;
    // A ray straight down at the pusher's final x shows that its collider moved along in the
    // physics world, not just its transform.
    ASSERT_TRUE(scene.physics.Raycast(Vec3(0.5f, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, &pusher);
}

TEST_F(RigidbodyTest, MovePositionAndRotationApplyAtTheNextStep) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        PhysicsScene s;
        Rigidbody& body = s.Body(s.Box("Crate", Vec3(0)), kinematic);
        body.UseGravity = false;
        s.Steps(1);
        body.MovePosition(Vec3(1, 2, 3));
        body.MoveRotation(math::Euler(0, 90, 0));
        // The move is only a request until the next step, so the transform must still read the old
        // position here.
        EXPECT_EQ(body.GetTransform().Position(), Vec3(0));
        s.Steps(1);
        EXPECT_NEAR(glm::length(body.GetTransform().Position() - Vec3(1, 2, 3)), 0, kTolerance);
        EXPECT_NEAR(math::Angle(body.GetTransform().Rotation(), math::Euler(0, 90, 0)), 0, 0.01f);
    }
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyPlacesItAndKeepsItsVelocity) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0)));
    body.UseGravity = false;
    body.SetVelocity(Vec3(1, 0, 0));
    scene.Steps(1);
    body.GetTransform().SetPosition(Vec3(0, 10, 0));
    scene.Steps(1);
    EXPECT_NEAR(body.GetTransform().Position().y, 10, kTolerance);
    // The first step had already moved the ball to x = kStep. Placing it at x = 0 discards that,
    // so one more step at speed 1 gives kStep again, not 2 * kStep.
    EXPECT_NEAR(body.GetTransform().Position().x, kStep, kTolerance);
    EXPECT_NEAR(body.Velocity().x, 1, kTolerance);
}

TEST_F(RigidbodyTest, VelocityIsKeptWhileTheObjectIsInactive) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0)));
    body.UseGravity = false;
    body.SetVelocity(Vec3(0, 0, 3));
    scene.Steps(1);
    body.GetGameObject().SetActive(false);
    EXPECT_FALSE(body.IsInPhysicsWorld());
    EXPECT_EQ(body.Velocity(), Vec3(0, 0, 3));
    // Added while the body is outside the physics world; it must join the kept velocity, 3 + 1 =
    // 4.
    body.AddForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
    scene.Steps(5);
    body.GetGameObject().SetActive(true);
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().z, 4, kTolerance);
    // One step at speed 3 before the pause and one at speed 4 after it. The five steps in between
    // must add nothing.
    EXPECT_NEAR(body.GetTransform().Position().z, 3 * kStep + 4 * kStep, kTolerance);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0)), true);
    scene.Steps(1);
    // VelocityChange ignores mass, so a heavy body could not hide a push that got through. Gravity
    // is on as well and must not move it either.
    body.AddForce(Vec3(100, 0, 0), ForceMode::VelocityChange);
    scene.Steps(2);
    EXPECT_EQ(body.GetTransform().Position(), Vec3(0));
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

TEST_F(RigidbodyTest, ABadMassIsReportedOnceAndReplaced) {
    LogCapture log;
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0)));
    body.Mass = -3;
    body.UseGravity = false;
    scene.Steps(3);
    // An impulse equal to kMinMass gives a speed of exactly 1 only if the bad mass was replaced by
    // kMinMass.
    body.AddForce(Vec3(Rigidbody::kMinMass, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().x, 1, kTolerance);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Rigidbody on 'Ball' has mass -3"), 1u);
}

TEST_F(RigidbodyTest, SwitchingToKinematicAndBackKeepsSimulating) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", Vec3(0, 10, 0)));
    scene.Steps(5);
    body.IsKinematic = true;
    // Read before any further step, so it is the height at which the body must hang while
    // kinematic.
    float held = body.GetTransform().Position().y;
    scene.Steps(5);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, held);
    body.IsKinematic = false;
    scene.Steps(5);
    EXPECT_LT(body.GetTransform().Position().y, held);
}

}  // namespace
}  // namespace engine
