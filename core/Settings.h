#pragma once
// Game-controller state, read from the platform once, when the object is first used.

namespace QuarnSoftware::Dunmarch::Utility {

class Settings {
public:
    static Settings& Instance();
    // Forgets the instance; the next Instance() reads the platform again (tests, restarts).
    static void ResetInstance();

    // Nothing in the game sets it.
    bool IsControllerEnabled = false;
    // At least one joystick name was reported at creation.
    bool IsControllerSupported = false;
    int NumberOfJoysticks = 0;

private:
    Settings();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
