#pragma once
// Sets up the engine for the game and runs it: registers every component and record type, opens the
// user's data directory and preferences, installs the online session the menus log in through,
// loads the first scene and steps the world. A bot run loads the chosen level instead and plays one
// match (MatchRunner, with a session of its own).

#include <filesystem>
#include <functional>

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
    // Sees the world before every frame of a run with menus; answering true ends the run.
    using FrameObserver = std::function<bool(engine::World&)>;

    explicit GameApp(AppOptions options) : m_Options(std::move(options)) {}
    // Process exit code.
    int Run();
    // For tests and tools that look into a running game; not called in bot runs.
    void ObserveFrames(FrameObserver observer) { m_FrameObserver = std::move(observer); }

private:
    int RunHeadless();
    // A window with the live loop, from the registry's first scene (builds with the window front end).
    int RunWindowed();
    // The start-up path: the online session and its stand-ins (AppSession) for the whole run, then the
    // registry's first scene, stepped until the frame limit.
    int RunFromFirstScene(engine::World& world, const std::filesystem::path& dataDirectory);
    // Prints the summary line; 2 when the match cannot begin, 1 when it could not be played to an
    // end, the backend failed or the summary file could not be written.
    int RunBotMatch(engine::World& world, MatchRunner& match);
    // The game state reads the device, the gamepads and the preference store through PlatformServices.
    static void ShareDeviceWithGameState(engine::World& world, engine::Preferences& preferences,
                                         const engine::InputSource& input);
    bool ObserverStops(engine::World& world) const;

    AppOptions m_Options;
    FrameObserver m_FrameObserver;
};

}  // namespace dunmarch_app
