/*
 * Checks how a camera maps between world space, screen pixels and rays, with expected values that
 * follow from simple geometry. Screen points carry the pixel in x and y and the depth along the
 * view in z, so a projected point can be turned back into the world. The mapping depends on the
 * screen size, the viewport rectangle, the camera's pose and its projection, and the tests vary
 * these one after another.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1000 x 500 screen and a camera with a 90-degree view at the origin, looking along +Z.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // Runs after the members are built, so the camera already exists when the screen is added;
        // it must pick up the size later.
        world.AddSystem<engine::Screen>(engine::Resolution{1000, 500, 60});
        camera.FieldOfView = 90;
    }

    engine::LogCapture log;
    engine::World world;
    engine::Camera& camera = world.CreateGameObject("Camera").AddComponent<engine::Camera>();
};

TEST_F(CameraTest, WorldPointsLandWhereTheViewSeesThem) {
    struct Case {
        const char* name;
        Vec3 world, screen;
    };
    // With a 90-degree vertical view the half height equals the depth, and the 2:1 screen doubles
    // it for the width. At depth 10 the edges are y = 10 and x = 20. At depth 5, (-5, -2.5) is
    // half way to the left and bottom edges, which gives (250, 125). Depth turns negative behind
    // the camera.
    const Case cases[] = {
        {"centre", {0, 0, 10}, {500, 250, 10}},
        {"top edge", {0, 10, 10}, {500, 500, 10}},
        {"right edge", {20, 0, 10}, {1000, 250, 10}},
        {"bottom-left quarter", {-5, -2.5f, 5}, {250, 125, 5}},
        {"behind the camera", {0, 0, -4}, {500, 250, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysTurnBackIntoTheWorldPoint) {
    struct Pose {
        Vec3 position, euler;
        bool orthographic;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{3, 12, -8}, {50, 20, 0}, false},
        {{-4, 2, 6}, {10, 200, 15}, false},
        {{1, 5, 1}, {30, 45, 0}, true},
    };
    const Vec3 points[] = {{0, 0, 0}, {2, -1, 7}, {-6, 3, 20}};
    for (const Pose& pose : poses) {
        camera.GetTransform().SetPosition(pose.position);
        camera.GetTransform().SetEulerAngles(pose.euler);
        camera.Orthographic = pose.orthographic;
        for (const Vec3& point : points) {
            SCOPED_TRACE(testing::Message()
                         << "pose at (" << pose.position.x << "," << pose.position.y << "," << pose.position.z
                         << ") point (" << point.x << "," << point.y << "," << point.z << ")");
            const Vec3 screen = camera.WorldToScreenPoint(point);
            if (screen.z <= camera.NearClipPlane)
                continue;  // behind the near plane: no ray reaches it
            // Feeds the projected point back in with its depth; without z the pixel would only fix
            // a line.
            ExpectNear(camera.ScreenToWorldPoint(screen), point, 2e-3f);

            const engine::Ray ray = camera.ScreenPointToRay(Vec2(screen));
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
            const Vec3 toPoint = point - ray.Origin;
            // The direction has length 1, so this dot product is the distance along the ray to the
            // spot nearest the point. If the ray passes through the point, GetPoint gives the
            // point itself.
            const float along = glm::dot(toPoint, ray.Direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.GetPoint(along), point, 2e-3f);
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    camera.NearClipPlane = 0.5f;
    const engine::Ray ray = camera.ScreenPointToRay({500, 250});
    ExpectNear(ray.Origin, {0, 0, 0.5f});
    ExpectNear(ray.Direction, {0, 0, 1});
}

TEST_F(CameraTest, OrthographicCamerasSpanTheirSize) {
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    // The size is half the visible height: 5 up and, at 2:1, 10 across, so (10, 5) is the top
    // right corner at any depth.
    ExpectNear(camera.WorldToScreenPoint({10, 5, 3}), {1000, 500, 3});
    ExpectNear(camera.ScreenPointToRay({0, 0}).Direction, {0, 0, 1});
}

TEST_F(CameraTest, AViewportRectangleMapsOntoItsPartOfTheScreen) {
    // The right half of the screen is 500 x 500 pixels, so the aspect is 1 and the centre moves to
    // x = 500 + 250 = 750.
    camera.ViewportRect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {750, 250, 10});
    camera.SetAspect(4);
    EXPECT_FLOAT_EQ(camera.Aspect(), 4.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    // Created and tagged before the others, so it would win if disabled cameras counted. The
    // fixture's own camera has no tag and is passed over as well.
    auto& disabled = world.CreateGameObject("Off").AddComponent<engine::Camera>();
    disabled.GetGameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    auto& main = world.CreateGameObject("Main").AddComponent<engine::Camera>();
    main.GetGameObject().SetTag("MainCamera");
    auto& later = world.CreateGameObject("Later").AddComponent<engine::Camera>();
    later.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::Main(world), &main);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(world), &later);
}

}  // namespace
