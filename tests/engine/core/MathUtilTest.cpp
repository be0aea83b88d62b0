/*
 * Checks the rotation and interpolation helpers against hand-worked values in a left-handed frame
 * where forward is +Z and up is +Y. Angles are in degrees, and vector comparisons allow a small
 * rounding error. The last test also feeds zero vectors, an empty range and a step longer than the
 * distance, which must still give defined results.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
namespace math = engine::math;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(MathUtilTest, EulerAnglesTurnForwardTheLeftHandedWay) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // Z, then X, then Y
    };
    // Forward and up together pin down the rotation. In the last row pitch sends forward to -Y and
    // up to +Z, then yaw turns that +Z to +X.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        engine::Quat rotation = math::Euler(c.euler);
        ExpectNear(rotation * math::kForward, c.forward);
        ExpectNear(rotation * math::kUp, c.up);
    }
}

TEST(MathUtilTest, EulerRoundTripsWithinRange) {
    for (Vec3 euler : {Vec3(10, 20, 30), Vec3(350, 180, 5), Vec3(0, 270, 0), Vec3(45, 0, 300)}) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        // Compares rotations and not angle triples, since different triples can describe the same
        // turn, such as 350 and -10 degrees.
        engine::Quat back = math::Euler(math::ToEuler(math::Euler(euler)));
        EXPECT_NEAR(math::Angle(back, math::Euler(euler)), 0, 1e-2);
    }
}

TEST(MathUtilTest, LookRotationAndZeroSafeHelpers) {
    ExpectNear(math::LookRotation({3, 0, 0}) * math::kForward, {1, 0, 0});
    ExpectNear(math::LookRotation({0, 5, 0}) * math::kForward, {0, 1, 0});  // up parallel to forward
    EXPECT_EQ(math::LookRotation({0, 0, 0}), math::kIdentity);
    ExpectNear(math::Normalize(Vec3(0)), Vec3(0));
    EXPECT_FLOAT_EQ(math::Angle(Vec3(0), Vec3(1, 0, 0)), 0);
    // An empty range answers 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(math::InverseLerp(2, 2, 5), 0);
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
    // The target is nearer than the step of 3, so the move stops on it.
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), {1, 0, 0});
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
    EXPECT_NEAR(math::Angle(math::RotateTowards(math::kIdentity, math::Euler(0, 90, 0), 30), math::kIdentity), 30, 1e-2);
}

}  // namespace
