/*
 * Removes scene objects that do not suit the device or the input setup. Three of the components
 * decide once, in OnCreate, from global state or the device type; the fourth checks its setting
 * every frame. Each one asks the world to destroy the whole object it sits on, not just itself.
 */
#include "core/PlatformObjectDestroyers.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"
#include "core/Settings.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& NonMobileDestroyer::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<NonMobileDestroyer, engine::Component>(
        "NonMobileDestroyer", [](auto&) {});
    return type;
}

void NonMobileDestroyer::OnCreate() {
    // Read only here, so IsMobile must be set before the object is created; a later change neither
    // removes nor brings back anything.
    if (!Utility::GlobalGameVariables::Instance().IsMobile)
        GetWorld().Destroy(GetGameObject());
}

}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& NoControllerObjectDestroyer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NoControllerObjectDestroyer, engine::Component>(
            "NoControllerObjectDestroyer", [](auto&) {});
    return type;
}

void NoControllerObjectDestroyer::OnCreate() {
    // Tests whether a controller is supported, not whether it is switched on, and does so only
    // once.
    if (!Settings::Instance().IsControllerSupported)
        GetWorld().Destroy(GetGameObject());
}

const engine::TypeInfo& ControllerEnabledObjectDestroyer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ControllerEnabledObjectDestroyer, engine::Component>(
            "ControllerEnabledObjectDestroyer", [](auto&) {});
    return type;
}

void ControllerEnabledObjectDestroyer::OnFrame() {
    // Polled each frame because the player may switch the controller on during play. Switching it
    // off again does not restore the object.
    if (Settings::Instance().IsControllerEnabled)
        GetWorld().Destroy(GetGameObject());
}

}  // namespace QuarnSoftware::Dunmarch::Utility

namespace QuarnSoftware::Utility {

const engine::TypeInfo& PlatformObjectDestroyer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlatformObjectDestroyer, engine::Component>(
            "PlatformObjectDestroyer",
            [](auto& t) { t.Field("DestroyOnTypes", &PlatformObjectDestroyer::DestroyOnTypes); });
    return type;
}

void PlatformObjectDestroyer::OnCreate() {
    const engine::DeviceType device = engine::Application::Of(GetWorld()).GetDeviceType();
    // An empty list matches no device, so the object then stays everywhere.
    if (std::find(DestroyOnTypes.begin(), DestroyOnTypes.end(), device) != DestroyOnTypes.end()) {
        GetWorld().Destroy(GetGameObject());
    }
}

}  // namespace QuarnSoftware::Utility
