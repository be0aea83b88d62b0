/*
 * Ties the points of a line to the positions of other objects and checks them after frames have
 * run. Point i follows object i of StickToPositions, so the line needs as many points as there are
 * objects; extra objects are left out with a warning.
 */
#include "core/LineStickToPoints.h"

#include "SceneHelperWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::LineStickToPoints;

class LineStickToPointsTest : public SceneHelperWorld {
protected:
    engine::GameObject& MakeAnchor(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& anchor = world.CreateGameObject(name);
        anchor.GetTransform().SetPosition(position);
        return anchor;
    }
    // Must stay declared before the line, whose initializer uses it: members are initialized in
    // declaration order.
    engine::GameObject& rope = world.CreateGameObject("Rope");
    engine::LineRenderer& line = rope.AddComponent<engine::LineRenderer>();
};

TEST_F(LineStickToPointsTest, ThePointsFollowTheirObjects) {
    line.SetPositionCount(2);
    auto& stick = rope.AddComponent<LineStickToPoints>();
    engine::GameObject& hook = MakeAnchor("Hook", {0, 3, 0});
    engine::GameObject& crate = MakeAnchor("Crate", {1, 0, 2});
    stick.StickToPositions = {&hook, &crate};
    RunFor(kFrame);
    EXPECT_EQ(line.GetPosition(0), engine::Vec3(0, 3, 0));
    EXPECT_EQ(line.GetPosition(1), engine::Vec3(1, 0, 2));
    crate.GetTransform().SetPosition({4, 0, 4});
    RunFor(kFrame);
    EXPECT_EQ(line.GetPosition(1), engine::Vec3(4, 0, 4));
}

TEST_F(LineStickToPointsTest, AShortLineIsReportedOnceAndGoneObjectsLeaveTheirPoint) {
    line.SetPositionCount(1);
    auto& stick = rope.AddComponent<LineStickToPoints>();
    engine::GameObject& hook = MakeAnchor("Hook", {0, 3, 0});
    stick.StickToPositions = {&hook, &MakeAnchor("Crate", {1, 0, 2})};
    RunFor(0.1f);
    EXPECT_EQ(line.GetPosition(0), engine::Vec3(0, 3, 0));
    // The count is taken after 0.1 seconds of running, so repeating the warning on later frames
    // would break it.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "LineStickToPoints on Rope: the line has 1 points for 2 objects; the rest are left out"),
        1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
    world.Destroy(hook);
    RunFor(0.1f);
    // The destroyed hook no longer drives point 0, which keeps the last position it was given
    // instead of jumping to the origin.
    EXPECT_EQ(line.GetPosition(0), engine::Vec3(0, 3, 0));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
