/*
 * Runs a follower and a target object in a simulated world and checks where the follower ends up
 * after frames pass. Each test first places the objects and sets the component's fields, then
 * advances time with RunFor, since positions and waits are updated while the world runs.
 * FollowTarget adds a fixed offset, while FollowTargetOnGround takes its height from the ground on
 * a chosen layer.
 */
#include "core/FollowTarget.h"

#include "SceneHelperWorld.h"
#include "core/FollowTargetOnGround.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::FollowTarget;
using Utility::FollowTargetOnGround;

class FollowTargetTest : public SceneHelperWorld {
protected:
    engine::GameObject& target = world.CreateGameObject("Player");
    engine::GameObject& follower = world.CreateGameObject("Follower");
    engine::Vec3 FollowerPosition() const { return follower.GetTransform().Position(); }
};

TEST_F(FollowTargetTest, KeepsTheOffsetFromItsTarget) {
    auto& follow = follower.AddComponent<FollowTarget>();
    follow.Target = &target;
    follow.Offset = {0, 2, -1};
    target.GetTransform().SetPosition({3, 0, 4});
    RunFor(kFrame);
    // The expected position is target plus offset per axis: (3, 0, 4) + (0, 2, -1) = (3, 2, 3).
    EXPECT_EQ(FollowerPosition(), engine::Vec3(3, 2, 3));
    target.GetTransform().SetPosition({-1, 0, 0});
    RunFor(kFrame);
    EXPECT_EQ(FollowerPosition(), engine::Vec3(-1, 2, -1));
}

TEST_F(FollowTargetTest, WithoutATargetItStays) {
    follower.GetTransform().SetPosition({5, 5, 5});
    auto& follow = follower.AddComponent<FollowTarget>();
    follow.Offset = {1, 1, 1};
    RunFor(0.1f);
    EXPECT_EQ(FollowerPosition(), engine::Vec3(5, 5, 5));
    follow.Target = &target;
    world.Destroy(target);
    RunFor(kFrame);
    // Placed again after the frame in which the target goes, so the check does not depend on
    // whether that frame still moved the follower.
    follower.GetTransform().SetPosition({5, 5, 5});
    RunFor(0.1f);
    EXPECT_EQ(FollowerPosition(), engine::Vec3(5, 5, 5)) << "a destroyed target";
}

TEST_F(FollowTargetTest, OnGroundItTakesTheGroundHeightBelowTheTarget) {
    // Kept inactive until Target and StickToLayer are set, so the component does not start with
    // half its fields filled.
    follower.SetActive(false);
    auto& follow = follower.AddComponent<FollowTargetOnGround>();
    follow.Target = &target;
    follow.StickToLayer = engine::Layers::GetMask({"Default"});
    target.GetTransform().SetPosition({3, 2, 4});
    follower.SetActive(true);
    RunFor(kFrame);
    EXPECT_FLOAT_EQ(follow.Wait, 1.0f / 30);
    EXPECT_NEAR(FollowerPosition().x, 3, 1e-5f);
    EXPECT_NEAR(FollowerPosition().y, 0.001f, 1e-5f);
    EXPECT_NEAR(FollowerPosition().z, 4, 1e-5f);

    target.GetTransform().SetPosition({-2, 5, 1});
    // The wait is 1/30 s, so 0.1 s leaves room for a refresh. The height stays 0.001 though the
    // target rose from 2 to 5.
    RunFor(0.1f);
    EXPECT_NEAR(FollowerPosition().x, -2, 1e-5f);
    EXPECT_NEAR(FollowerPosition().y, 0.001f, 1e-5f);
}

TEST_F(FollowTargetTest, OnGroundItDoesNotMoveOffTheGround) {
    follower.GetTransform().SetPosition({1, 1, 1});
    follower.SetActive(false);
    auto& follow = follower.AddComponent<FollowTargetOnGround>();
    follow.Target = &target;
    follow.StickToLayer = engine::Layers::GetMask({"Default"});
    target.GetTransform().SetPosition({50, 2, 50});
    follower.SetActive(true);
    RunFor(0.2f);
    EXPECT_EQ(FollowerPosition(), engine::Vec3(1, 1, 1)) << "nothing below the target";
}

TEST_F(FollowTargetTest, TheWaitFollowsTheFramerateWhenAsked) {
    struct Case {
        bool fixed;
        int followFps;
        int targetFrameRate;
        float wait;
    };
    const std::vector<Case> cases = {
        {true, 30, 60, 1.0f / 30},
        {true, 10, 60, 0.1f},
        {false, 30, 60, 1.0f / 90},
        {true, 0, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.followFps) + (c.fixed ? " fixed" : " by frame rate"));
        engine::Application::Of(world).SetTargetFrameRate(c.targetFrameRate);
        engine::GameObject& object = world.CreateGameObject("Follower");
        object.SetActive(false);
        auto& follow = object.AddComponent<FollowTargetOnGround>();
        follow.FollowAtFixedFramerate = c.fixed;
        follow.FollowFPS = c.followFps;
        object.SetActive(true);
        RunFor(kFrame);
        EXPECT_FLOAT_EQ(follow.Wait, c.wait);
    }
    // One capture covers all four cases, so the count also shows that the three positive rates did
    // not warn.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has FollowFPS 0; it must be positive"), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
