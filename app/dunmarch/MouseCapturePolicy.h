#pragma once
// Whether the window may hold the mouse for looking around: only while a match is being played, that
// is a round controller is in the scene, the game is not paused (the pause menu, the extra-life
// offer) and the match has not ended (the end-of-match screen). Menus and loading screens free it.

namespace engine {
class World;
}

namespace dunmarch_app {

bool MatchAllowsMouseCapture(const engine::World& world);

}  // namespace dunmarch_app
