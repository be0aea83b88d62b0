/*
 * Holds the one shared state object, creates it on demand and can drop it again. Settings are
 * sampled in the constructor, so changing a preference later does not alter a live instance.
 */
#include "core/GlobalGameVariables.h"

#include "core/Constants.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {
std::unique_ptr<GlobalGameVariables>& Slot() {
    static std::unique_ptr<GlobalGameVariables> instance;
    return instance;
}
}  // namespace

GlobalGameVariables::GlobalGameVariables()
    : IsDesktop(PlatformServices::GetDeviceType() == DeviceType::Desktop),
      IsMobile(PlatformServices::GetDeviceType() == DeviceType::Handheld),
      IsConsole(PlatformServices::GetDeviceType() == DeviceType::Console),
      IsFixedCamera(!Utils::GetPreferenceBool(Constants::ROTATE_CAMERA_INSTEAD_OF_PLAYER, true)),
      IsHighFpsMode(Utils::GetPreferenceBool(Constants::HIGH_FPS_MODE, false)),
      CloudscriptVersion(Constants::CLOUDSCRIPT_REVISION) {
    PlayerStats.Level = 1;
}

GlobalGameVariables& GlobalGameVariables::Instance() {
    // Plain new is used because the constructor is private and std::make_unique could not reach
    // it.
    if (!Slot())
        Slot().reset(new GlobalGameVariables());
    return *Slot();
}

// Destroys the object, so references obtained from Instance() earlier must not be used afterwards.
void GlobalGameVariables::ResetInstance() {
    Slot().reset();
}

void GlobalGameVariables::ResetStats() {
    RoundStats = Social::Playfab::Models::PlayerStats();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
