/*
 * Places a target at a known distance from a marker, runs one frame and compares the marker's
 * scale with what its curve should give. The second test asks for the curve's scale directly and
 * then shows that a scaler without a target leaves the transform alone.
 */
#include "core/ScaleAtDistance.h"

#include "SceneHelperWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::ScaleAtDistance;

class ScaleAtDistanceTest : public SceneHelperWorld {};

TEST_F(ScaleAtDistanceTest, BeyondTheMinimumTheCurveSetsTheScale) {
    struct Case {
        float distance;
        float scale;
    };
    // The curve rises from 1 at 0 to 3 at 4; at 2 it is halfway (a smooth step of zero tangents).
    const std::vector<Case> cases = {{9, 0.5f}, {10, 0.5f}, {12, 2}, {20, 3}};
    // The minimum is left at its default, which these cases place at 10. Distances 9 and exactly
    // 10 keep the starting 0.5, 12 reads the curve at 2 and gives 2, and 20 reads it at 10, past
    // the last key, where it stays at 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        engine::GameObject& target = world.CreateGameObject("Camera");
        engine::GameObject& marker = world.CreateGameObject("Location");
        // The curve gives values from 1 to 3, so a scale of 0.5 can only be the untouched starting
        // one.
        marker.GetTransform().SetLocalScale(engine::Vec3(0.5f));
        target.GetTransform().SetPosition({0, 0, c.distance});
        auto& scaler = marker.AddComponent<ScaleAtDistance>();
        scaler.Target = &target;
        scaler.ScaleCurve = Model::Curve({{0, 1}, {4, 3}});
        RunFor(kFrame);
        EXPECT_FLOAT_EQ(scaler.Distance, c.distance);
        EXPECT_NEAR(marker.GetTransform().LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(marker.GetTransform().LocalScale(), engine::Vec3(marker.GetTransform().LocalScale().x));
        world.Destroy(target);
        world.Destroy(marker);
    }
}

TEST_F(ScaleAtDistanceTest, TheCurveGivesTheSameScaleOnEveryAxis) {
    engine::GameObject& marker = world.CreateGameObject("Location");
    auto& scaler = marker.AddComponent<ScaleAtDistance>();
    scaler.ScaleCurve = Model::Curve({{0, 2}, {10, 4}});
    EXPECT_EQ(scaler.GetScaleFromCurve(10), engine::Vec3(4));
    EXPECT_EQ(scaler.GetScaleFromCurve(-5), engine::Vec3(2));
    RunFor(kFrame);
    EXPECT_EQ(marker.GetTransform().LocalScale(), engine::Vec3(1)) << "no target, no change";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
