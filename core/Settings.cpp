/*
 * Builds one shared Settings on first use; joysticks are counted only in its constructor, so one
 * plugged in later goes unnoticed until a reset.
 */
#include "core/Settings.h"

#include <memory>

#include "core/PlatformServices.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {
std::unique_ptr<Settings>& Slot() {
    static std::unique_ptr<Settings> instance;
    return instance;
}
}  // namespace

Settings::Settings()
    : IsControllerSupported(!PlatformServices::GetJoystickNames().empty()),
      NumberOfJoysticks(static_cast<int>(PlatformServices::GetJoystickNames().size())) {}

Settings& Settings::Instance() {
    if (!Slot())
        Slot().reset(new Settings());
    return *Slot();
}

void Settings::ResetInstance() {
    // Destroys the object, so a reference kept from an earlier Instance() must not be used
    // afterwards.
    Slot().reset();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
