#pragma once
// Sets up the engine for the game and runs it: registers every component and record type, opens the
// user's data directory and preferences, loads the first scene and steps the world. A bot run loads
// the chosen level instead and plays one match (MatchRunner).

#include <filesystem>

#include "AppOptions.h"

namespace engine {
class InputSource;
class Preferences;
class World;
}  // namespace engine

namespace dunmarch_app {

class MatchRunner;

class GameApp {
public:
    explicit GameApp(AppOptions options) : m_Options(std::move(options)) {}
    // Process exit code.
    int Run();

private:
    int RunHeadless();
    // A window with the live loop, from the registry's first scene (builds with the window front end).
    int RunWindowed();
    // The start-up path: the registry's first scene, stepped until the frame limit.
    int RunFromFirstScene(engine::World& world, const std::filesystem::path& dataDirectory);
    // Prints the summary line; 2 when the match cannot begin, 1 when it could not be played to an
    // end, the backend failed or the summary file could not be written.
    int RunBotMatch(engine::World& world, MatchRunner& match);
    // The game state reads the device, the gamepads and the preference store through PlatformServices.
    static void ShareDeviceWithGameState(engine::World& world, engine::Preferences& preferences,
                                         const engine::InputSource& input);
    AppOptions m_Options;
};

}  // namespace dunmarch_app
