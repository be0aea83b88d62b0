/*
 * Turns an object relative to a target and checks its rotation after each simulated frame.
 * LookAtTarget points the forward axis at the target or directly away from it, while FaceCamera
 * lays the object flat and turns it by yaw. Several tests run a second frame, because a turn added
 * to the current rotation would look right on the first frame alone.
 */
#include "core/LookAtTarget.h"

#include "SceneHelperWorld.h"
#include "core/FaceCamera.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::FaceCamera;
using Utility::LookAtTarget;

class LookAtTargetTest : public SceneHelperWorld {
protected:
    engine::GameObject& target = world.CreateGameObject("Camera");
    engine::GameObject& looker = world.CreateGameObject("Sign");

    engine::Vec3 TowardsTarget() const {
        return engine::math::Normalize(target.GetTransform().Position() - looker.GetTransform().Position());
    }
    // Compares each axis with a tolerance, since a direction that has passed through a rotation
    // carries rounding errors.
    static void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(LookAtTargetTest, ItFacesTheTargetOrAwayFromIt) {
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "facing");
        auto& look = looker.AddComponent<LookAtTarget>();
        look.Target = &target;
        look.Invert = invert;
        for (const engine::Vec3& position :
             {engine::Vec3(5, 0, 5), engine::Vec3(-3, 0, 1), engine::Vec3(0, 0, -4)}) {
            target.GetTransform().SetPosition(position);
            RunFor(kFrame);
            ExpectNear(looker.GetTransform().Forward(), invert ? -TowardsTarget() : TowardsTarget());
        }
        // Both rounds use the same looker, so the old component has to go, with a frame to let it,
        // before one with the other setting is added.
        world.Destroy(look);
        RunFor(kFrame);
    }
}

TEST_F(LookAtTargetTest, WithoutATargetTheRotationStays) {
    looker.GetTransform().SetEulerAngles({0, 30, 0});
    // Invert is set on purpose: a half turn applied without a target would show after the first
    // frame.
    looker.AddComponent<LookAtTarget>().Invert = true;
    RunFor(kFrame);
    ExpectNear(looker.GetTransform().Forward(), engine::math::Euler(0, 30, 0) * engine::math::kForward);
    RunFor(kFrame);
    ExpectNear(looker.GetTransform().Forward(), engine::math::Euler(0, 30, 0) * engine::math::kForward);
}

TEST_F(LookAtTargetTest, AFacingSignLiesFlatTurnedToTheTargetsSide) {
    target.GetTransform().SetPosition({0, 0, 10});
    looker.AddComponent<FaceCamera>().ObjectToFace = &target;
    RunFor(kFrame);
    const engine::Vec3 angles = looker.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 90, 1e-3f);
    EXPECT_NEAR(angles.y, 180, 1e-3f) << "looking along +Z (yaw 0), then half round";
    RunFor(kFrame);
    // Adding the half turn to the previous yaw would give 180 + 180 = 360, which is the same as 0.
    EXPECT_NEAR(looker.GetTransform().EulerAngles().y, 180, 1e-3f) << "the same every frame";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
