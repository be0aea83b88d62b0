/*
 * Checks components that remove their own object depending on the platform or the controller
 * settings. With builds an object holding one such component and activates it, and Destroyed steps
 * one frame and tells whether the object went away. The conditions are read from shared state,
 * namely the game variables, the settings and the application's device type, so that state has to
 * be in place before the object is activated.
 */
#include "core/PlatformObjectDestroyers.h"

#include <functional>

#include "RuntimeFixture.h"
#include "core/Settings.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class PlatformObjectDestroyersTest : public RuntimeFixture {
protected:
    // Whether the object is gone after one frame.
    bool Destroyed(engine::GameObject& object) {
        // The reference would dangle once the object is destroyed; the handle turns empty instead
        // and can still be asked.
        engine::Handle<engine::GameObject> handle(object);
        world.Step(kFrame);
        return !handle;
    }
    // Callers name T explicitly, which is what lets a generic lambda convert to the function type.
    // The setup runs while the object is inactive, so the component wakes with its fields filled
    // in.
    template <class T>
    engine::GameObject& With(const std::function<void(T&)>& setup = {}) {
        T& component = Prepare<T>("Object");
        if (setup)
            setup(component);
        component.GetGameObject().SetActive(true);
        return component.GetGameObject();
    }
};

TEST_F(PlatformObjectDestroyersTest, EachDestroysOnlyWhenItsConditionHolds) {
    struct Case {
        const char* name;
        // A function rather than a finished object: shared state is changed and the object made
        // only when the loop reaches the case. Built up front, all the cases would see the last
        // values written.
        std::function<engine::GameObject&()> make;
        bool destroyed;
    };
    // The lambdas spell out their return type because a deduced one would drop the reference.
    const std::vector<Case> cases = {
        {"non-mobile destroyer on a phone",
         [&]() -> engine::GameObject& {
             Game().IsMobile = true;
             return With<NonMobileDestroyer>();
         },
         false},
        {"non-mobile destroyer on a desktop",
         [&]() -> engine::GameObject& {
             Game().IsMobile = false;
             return With<NonMobileDestroyer>();
         },
         true},
        {"no-controller destroyer with a controller",
         [&]() -> engine::GameObject& {
             Utility::Settings::Instance().IsControllerSupported = true;
             return With<Utility::NoControllerObjectDestroyer>();
         },
         false},
        {"no-controller destroyer without one",
         [&]() -> engine::GameObject& {
             Utility::Settings::Instance().IsControllerSupported = false;
             return With<Utility::NoControllerObjectDestroyer>();
         },
         true},
        {"platform destroyer on a listed device",
         [&]() -> engine::GameObject& {
             engine::Application::Of(world).SetDeviceType(engine::DeviceType::Console);
             return With<QuarnSoftware::Utility::PlatformObjectDestroyer>([](auto& destroyer) {
                 // The current device is second in the list, so looking at the first entry alone
                 // would not be enough.
                 destroyer.DestroyOnTypes = {engine::DeviceType::Handheld, engine::DeviceType::Console};
             });
         },
         true},
        {"platform destroyer elsewhere",
         [&]() -> engine::GameObject& {
             engine::Application::Of(world).SetDeviceType(engine::DeviceType::Desktop);
             return With<QuarnSoftware::Utility::PlatformObjectDestroyer>(
                 [](auto& destroyer) { destroyer.DestroyOnTypes = {engine::DeviceType::Handheld}; });
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Survivors stay in the world during later cases, but each handle follows only the object
        // of its own case.
        EXPECT_EQ(Destroyed(c.make()), c.destroyed);
    }
}

TEST_F(PlatformObjectDestroyersTest, ControllerEnabledDestroyerWaitsForTheSwitch) {
    engine::GameObject& hint = With<Utility::ControllerEnabledObjectDestroyer>();
    // Surviving this frame shows that the component does not decide once at its start; it also
    // means the reference is still valid for the second call.
    EXPECT_FALSE(Destroyed(hint));
    Utility::Settings::Instance().IsControllerEnabled = true;
    EXPECT_TRUE(Destroyed(hint));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
