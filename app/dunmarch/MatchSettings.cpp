/*
 * Translates difficulty and mode between their text names and the game's values; names must match
 * exactly, so "hard" is rejected.
 */
#include "MatchSettings.h"

namespace dunmarch_app {

using QuarnSoftware::Dunmarch::Model::Difficulty;

std::optional<Difficulty> ParseDifficulty(std::string_view name) {
    if (name == "Classic")
        return Difficulty::Classic;
    if (name == "Hard")
        return Difficulty::Hard;
    if (name == "Nightmare")
        return Difficulty::Nightmare;
    return std::nullopt;
}

std::string DifficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Classic:
            return "Classic";
        case Difficulty::Hard:
            return "Hard";
        case Difficulty::Nightmare:
            return "Nightmare";
        // Can be named in a summary, though ParseDifficulty does not accept it.
        case Difficulty::Challenge:
            return "Challenge";
    }
    return "Classic";
}

// Test the optional itself before its value: "endless" gives a present value that is false.
std::optional<bool> ParseTimeTrial(std::string_view mode) {
    if (mode == "endless")
        return false;
    if (mode == "timetrial")
        return true;
    return std::nullopt;
}

std::string ModeName(bool timeTrial) {
    return timeTrial ? "timetrial" : "endless";
}

}  // namespace dunmarch_app
