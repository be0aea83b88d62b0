#pragma once
// What a bot run plays: the level, difficulty and mode a person would pick in the level selection,
// and when the run stops on its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Difficulty.h"

namespace dunmarch_app {

struct MatchSettings {
    // Scene name or display name of a level of the catalogue (assets/Levels).
    std::string level = "Grapevine";
    QuarnSoftware::Dunmarch::Model::Difficulty difficulty =
        QuarnSoftware::Dunmarch::Model::Difficulty::Classic;
    bool timeTrial = false;
    // Game minutes after the level came up at which the run stops; 0: no limit.
    double maxMinutes = 0;
    std::uint64_t seed = 0;
    // Where the summary is written as well; none: printed only.
    std::optional<std::filesystem::path> summaryFile;
    // http://HOST:PORT of a dunmarch-backend; empty: the backend inside the game.
    std::string backend;
    // The user's data directory (the embedded backend's database and the credentials live there).
    std::filesystem::path dataDirectory;
};

// "Classic", "Hard" and "Nightmare", as the command line names them; nothing for anything else.
std::optional<QuarnSoftware::Dunmarch::Model::Difficulty> ParseDifficulty(std::string_view name);
std::string DifficultyName(QuarnSoftware::Dunmarch::Model::Difficulty difficulty);
// "endless" or "timetrial".
std::optional<bool> ParseTimeTrial(std::string_view mode);
std::string ModeName(bool timeTrial);

}  // namespace dunmarch_app
