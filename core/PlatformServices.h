#pragma once
// What the process-wide game state takes from the platform. Start-up sets these once, before the
// first use of GlobalGameVariables, Settings or the preference accessors of Utils; tests set them
// per case. Main thread only.
//
// The preference store is not owned and must outlive every use. With none set, preference reads
// answer their defaults and writes are dropped, each with a warning.

#include <string>
#include <vector>

namespace engine {
class Preferences;
}

namespace QuarnSoftware::Dunmarch::Utility {

// As the platform reports it.
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

class PlatformServices {
public:
    static void SetPreferences(engine::Preferences* preferences);
    static engine::Preferences* Preferences();

    static void SetDeviceType(DeviceType type);
    static DeviceType GetDeviceType();

    static void SetJoystickNames(std::vector<std::string> names);
    static const std::vector<std::string>& GetJoystickNames();

    // Back to nothing set (tests).
    static void Reset();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
