#pragma once
// What the command line asked for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "MatchSettings.h"

namespace dunmarch_app {

struct AppOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDirectory;
    std::filesystem::path assetDirectory;
    std::uint64_t seed = 0;
    // 0: no limit.
    std::int64_t maxFrames = 0;
    // http://HOST:PORT of a dunmarch-backend; empty: the backend inside the game.
    std::string backendUrl;
    // Skip the menus and let the built-in player play one match (headless only).
    bool bot = false;
    MatchSettings match;
};

}  // namespace dunmarch_app
