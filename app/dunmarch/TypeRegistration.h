#pragma once

namespace dunmarch_app {

// Adds every component and record type of the engine and the game to the type registry, so that
// scenes and configuration records can name them.
void RegisterAllTypes();

}  // namespace dunmarch_app
