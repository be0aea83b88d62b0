/*
 * Covers two components that turn objects: RandomObjectRotator, which draws its start angle and
 * speed when enabled and then turns by a fixed amount per frame, and SpinOnAxis, which turns by
 * degrees per second. The tests differ in how they pass time for that reason: uneven single frames
 * for the first, a run of regular ones for the second.
 */
#include "core/RandomObjectRotator.h"

#include "SceneHelperWorld.h"
#include "core/SpinOnAxis.h"
#include "engine/base/Random.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::RandomObjectRotator;
using Utility::SpinOnAxis;

class RandomObjectRotatorTest : public SceneHelperWorld {
protected:
    // A fixed seed makes the draws the same in every run.
    void SetUp() override { engine::Random::Shared().Seed(7); }
};

TEST_F(RandomObjectRotatorTest, EnablingDrawsAStartAndASpinOnTheChosenAxes) {
    // Repeated so that the ranges are tried against many draws and not a single lucky one.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& object = world.CreateGameObject("Debris");
        // Enabling is what triggers the draw, so the axes and the limit must be set while the
        // object is inactive.
        object.SetActive(false);
        auto& rotator = object.AddComponent<RandomObjectRotator>();
        rotator.RotationAxes = {0, 1, 0};
        rotator.MaxRotationPerFrame = 2;
        object.SetActive(true);
        const engine::Vec3 start = object.GetTransform().LocalEulerAngles();
        EXPECT_NEAR(start.x, 0, 1e-3f);
        EXPECT_NEAR(start.z, 0, 1e-3f);
        EXPECT_NEAR(start.y, std::round(start.y), 1e-3f) << "whole degrees";
        EXPECT_LE(start.y, 179.001f);
        EXPECT_EQ(rotator.RotationSpeed.x, 0);
        EXPECT_EQ(rotator.RotationSpeed.z, 0);
        EXPECT_GE(rotator.RotationSpeed.y, 0);
        EXPECT_LE(rotator.RotationSpeed.y, 2);
    }
}

TEST_F(RandomObjectRotatorTest, TheSpinIsPerFrameWhateverTheFrameTime) {
    engine::GameObject& object = world.CreateGameObject("Debris");
    object.SetActive(false);
    auto& rotator = object.AddComponent<RandomObjectRotator>();
    rotator.RotationAxes = {0, 1, 0};
    object.SetActive(true);
    // Replaces the drawn speed, and the next line the drawn angle, so the outcome is known: 10 + 3
    // * 1.5 = 14.5.
    rotator.RotationSpeed = {0, 1.5f, 0};
    object.GetTransform().SetLocalEulerAngles({0, 10, 0});
    world.Step(0.01f);
    world.Step(0.5f);
    world.Step(0.02f);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().y, 14.5f, 1e-3f) << "three frames of 1.5 degrees";
}

TEST_F(RandomObjectRotatorTest, SpinningFollowsThePhysicsSteps) {
    engine::GameObject& fan = world.CreateGameObject("Fan");
    auto& spin = fan.AddComponent<SpinOnAxis>();
    // The length of the axis must not matter: at a speed of 90, one second gives about 90 degrees,
    // not 180.
    spin.SpinAxis = {0, 2, 0};
    spin.Speed = 90;
    RunFor(1.0f);
    const float yaw = fan.GetTransform().LocalEulerAngles().y;
    // The first frame only starts the component; its physics steps begin with the second.
    EXPECT_NEAR(yaw, 90 - 90 * kFrame, 0.5f);
    spin.SpinAxis = {0, 0, 0};
    RunFor(0.2f);
    EXPECT_EQ(fan.GetTransform().LocalEulerAngles().y, yaw) << "a zero axis spins nothing";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
