#pragma once
// Sets up the engine for the game and runs it: registers every component and record type, opens the
// user's data directory and preferences, loads the first scene and steps the world.

#include "AppOptions.h"

namespace engine {
class Preferences;
class World;
}  // namespace engine

namespace dunmarch_app {

class GameApp {
public:
    explicit GameApp(AppOptions options) : m_Options(std::move(options)) {}
    // Process exit code.
    int Run();

private:
    int RunHeadless();
    // The game state reads the device and the preference store through PlatformServices.
    static void ShareDeviceWithGameState(engine::World& world, engine::Preferences& preferences);
    AppOptions m_Options;
};

}  // namespace dunmarch_app
