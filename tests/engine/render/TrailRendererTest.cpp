/*
 * Checks the points, widths and colours that trail and line renderers give back inside a real
 * world. A test sets the trail's public fields, moves its object and calls World::Step, which
 * records new points and expires old ones. The line test adds a second object and also reads the
 * captured error log.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    engine::World world;
    // Initialised from world, so it must stay declared after it.
    engine::TrailRenderer& trail = world.CreateGameObject("Bullet").AddComponent<engine::TrailRenderer>();
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndAgeOut) {
    trail.Time = 0.25f;
    trail.MinVertexDistance = 1;
    const float moves[] = {0, 0.5f, 1.2f, 3, 3.1f};
    for (float z : moves) {
        trail.GetTransform().SetPosition({0, 0, z});
        world.Step(0.1f);
    }
    // Points at 0 (too old by now), 1.2 and 3; 0.5 and 3.1 were too close to the last point.
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_FLOAT_EQ(trail.Points()[0].Position.z, 1.2f);
    EXPECT_FLOAT_EQ(trail.Points()[1].Position.z, 3.0f);

    // This step brings the point at 1.2 to an age of 0.3, past the 0.25 limit, while the one at 3
    // is only at 0.2.
    trail.Emitting = false;
    world.Step(0.1f);
    ASSERT_EQ(trail.Points().size(), 1u) << "no new point, and 1.2 has aged out";
    EXPECT_FLOAT_EQ(trail.Points()[0].Position.z, 3.0f);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TrailRendererTest, WidthAndColourAlongTheTrail) {
    trail.WidthMultiplier = 2;
    trail.WidthCurve = {{0, 1}, {1, 0}};
    // The curve gives 0.75 here and the multiplier doubles it.
    EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(trail.WidthAt(3), 0.0f) << "the end is held";
    // The keys are listed end first, so evaluation must not rely on their order.
    trail.ColorGradient.Keys = {{1, engine::colors::kBlack}, {0, engine::colors::kWhite}};
    EXPECT_EQ(trail.ColorGradient.Evaluate(0.5f), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(engine::ColorGradient{}.Evaluate(0.3f), engine::colors::kWhite);
}

TEST_F(TrailRendererTest, LinePointsAreRangeChecked) {
    auto& line = world.CreateGameObject("Root").AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {4, 5, 6});
    // With two points the valid indices are 0 and 1, so this write is dropped and logged.
    line.SetPosition(2, {7, 8, 9});
    EXPECT_EQ(line.GetPosition(1), engine::Vec3(4, 5, 6));
    EXPECT_EQ(line.GetPosition(-1), engine::Vec3(0));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "position 2 outside 2 points"), 1u);
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}

}  // namespace
