#pragma once
// Sets up the engine for the game and runs it: registers every component and record type, opens the
// user's data directory and preferences, loads the first scene and steps the world.

#include "AppOptions.h"

namespace dunmarch_app {

class GameApp {
public:
    explicit GameApp(AppOptions options) : m_Options(std::move(options)) {}
    // Process exit code.
    int Run();

private:
    int RunHeadless();
    AppOptions m_Options;
};

}  // namespace dunmarch_app
