// The fixed-camera follow: offset, facing, the parent and the setting that switches it off.
#include "player/SimpleCameraFollow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using QuarnSoftware::Utility::SimpleCameraFollow;

// Builds a camera that follows a target object and checks where it stands and looks after some
// frames. MakeFollow sets the fixed-camera flag first and activates the camera last, because the
// component settles on waking whether it stays on and takes its parent. With the flag on it holds
// the offset from the target; with it off the camera is left alone.
class SimpleCameraFollowTest : public ArsenalFixture {
protected:
    SimpleCameraFollow& MakeFollow(bool fixedCamera, engine::GameObject* parent = nullptr) {
        Game().IsFixedCamera = fixedCamera;
        engine::GameObject& object = world.CreateGameObject("Main Camera");
        // Holds back the waking until target, offset and parent are set.
        object.SetActive(false);
        object.GetTransform().SetLocalPosition({1, 2, 3});
        camera = &object.AddComponent<engine::Camera>();
        auto& follow = object.AddComponent<SimpleCameraFollow>();
        follow.TargetToFollow = &target;
        follow.Offset = offset;
        follow.TargetParent = parent;
        object.SetActive(true);
        return follow;
    }

    const engine::Vec3 offset{0, 10, -8};
    // The world belongs to the base fixture, which is built before this member, so the target can
    // be created here.
    engine::GameObject& target = world.CreateGameObject("Player");
    engine::Camera* camera = nullptr;
};

TEST_F(SimpleCameraFollowTest, WithTheFixedCameraItKeepsTheOffsetAndLooksAtThePlayer) {
    SimpleCameraFollow& follow = MakeFollow(true);
    EXPECT_EQ(follow.Camera.Get(), camera);
    target.GetTransform().SetPosition({4, 0, 5});
    // It turns before it moves, so the second physics step looks from the offset.
    StepFrames(3);
    const engine::Transform& view = follow.GetTransform();
    // The target at (4, 0, 5) plus the offset (0, 10, -8) puts the camera at (4, 10, -3).
    EXPECT_EQ(view.Position(), engine::Vec3(4, 0, 5) + offset);
    const engine::Vec3 toTarget = glm::normalize(engine::Vec3(4, 0, 5) - view.Position());
    // Both vectors have length 1, so a dot product of 1 means that the camera looks straight at
    // the target.
    EXPECT_NEAR(glm::dot(view.Forward(), toTarget), 1.0f, 1e-4f);

    target.GetTransform().SetPosition({-3, 0, 1});
    // One step is enough for the position, which is all that is checked after this second move.
    StepFrames(1);
    EXPECT_EQ(view.Position(), engine::Vec3(-3, 0, 1) + offset);
}

TEST_F(SimpleCameraFollowTest, ItHangsUnderItsParentKeepingItsLocalPlacement) {
    engine::GameObject& rig = world.CreateGameObject("Camera Rig");
    rig.GetTransform().SetPosition({100, 0, 0});
    SimpleCameraFollow& follow = MakeFollow(true, &rig);
    EXPECT_EQ(follow.GetTransform().Parent(), &rig.GetTransform());
    // The local position is kept rather than the world one, so the camera ends up at (101, 2, 3)
    // in the world.
    EXPECT_EQ(follow.GetTransform().LocalPosition(), engine::Vec3(1, 2, 3));
}

TEST_F(SimpleCameraFollowTest, WithoutTheFixedCameraItStaysOffForTheScene) {
    engine::GameObject& rig = world.CreateGameObject("Camera Rig");
    SimpleCameraFollow& follow = MakeFollow(false, &rig);
    EXPECT_FALSE(follow.Enabled());
    EXPECT_EQ(follow.GetTransform().Parent(), nullptr);
    target.GetTransform().SetPosition({4, 0, 5});
    // The flag counts at waking: turning it on afterwards must not bring the component back or
    // move the camera.
    Game().IsFixedCamera = true;
    StepFrames(3);
    EXPECT_FALSE(follow.Enabled());
    EXPECT_EQ(follow.GetTransform().Position(), engine::Vec3(1, 2, 3)) << "the camera did not move";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
