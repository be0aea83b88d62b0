/*
 * Keeps one set of platform values for the whole process: each setter overwrites its value and
 * each getter reads it back, with no locking.
 */
#include "core/PlatformServices.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

struct State {
    engine::Preferences* preferences = nullptr;
    DeviceType deviceType = DeviceType::Unknown;
    std::vector<std::string> joystickNames;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void PlatformServices::SetPreferences(engine::Preferences* preferences) {
    Current().preferences = preferences;
}
engine::Preferences* PlatformServices::Preferences() {
    return Current().preferences;
}

void PlatformServices::SetDeviceType(DeviceType type) {
    Current().deviceType = type;
}
DeviceType PlatformServices::GetDeviceType() {
    return Current().deviceType;
}

void PlatformServices::SetJoystickNames(std::vector<std::string> names) {
    Current().joystickNames = std::move(names);
}
const std::vector<std::string>& PlatformServices::GetJoystickNames() {
    return Current().joystickNames;
}

void PlatformServices::Reset() {
    // Assigning over the state keeps its address, so a reference from GetJoystickNames stays bound
    // and reads an empty list afterwards.
    Current() = State{};
}

}  // namespace QuarnSoftware::Dunmarch::Utility
