#pragma once
// What the command line asked for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dunmarch_app {

struct AppOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDirectory;
    std::filesystem::path assetDirectory;
    std::uint64_t seed = 0;
    // 0: no limit.
    std::int64_t maxFrames = 0;
};

}  // namespace dunmarch_app
