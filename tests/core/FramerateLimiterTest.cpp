/*
 * Checks that a limiter sets the application's target frame rate from the device type, and does so
 * on the first world step after it is added, not at once.
 */
#include "core/FramerateLimiter.h"

#include "RuntimeFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class FramerateLimiterTest : public RuntimeFixture {};

TEST_F(FramerateLimiterTest, DefaultTargetsPerDevice) {
    struct Case {
        engine::DeviceType device;
        int expected;
    };
    const Case cases[] = {{engine::DeviceType::Handheld, 30},
                          {engine::DeviceType::Console, 60},
                          {engine::DeviceType::Desktop, 200},
                          {engine::DeviceType::Unknown, engine::Application::kDefaultFrameRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToName(c.device));
        engine::Application& application = engine::Application::Of(world);
        // The cases share one application. Without this reset, the Unknown case would begin with
        // the 200 left by Desktop and could not show that the default stays.
        application.SetTargetFrameRate(engine::Application::kDefaultFrameRate);
        application.SetDeviceType(c.device);
        engine::GameObject& object = world.CreateGameObject("Limiter");
        object.AddComponent<Utility::FramerateLimiter>();
        EXPECT_EQ(application.TargetFrameRate(), engine::Application::kDefaultFrameRate);  // not before start
        world.Step(kFrame);
        EXPECT_EQ(application.TargetFrameRate(), c.expected);
        // Removes this case's limiter before the next case sets another device type.
        world.Destroy(object);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
