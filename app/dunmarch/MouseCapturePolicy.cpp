/*
 * Reads the world afresh on each call and keeps nothing between calls; the first failing test
 * settles the answer.
 */
#include "MouseCapturePolicy.h"

#include "core/GlobalGameVariables.h"
#include "engine/core/World.h"
#include "match/RoundSpawner.h"

namespace dunmarch_app {

bool MatchAllowsMouseCapture(const engine::World& world) {
    using QuarnSoftware::Dunmarch::GameState;
    const auto* round = world.FindObjectOfType<QuarnSoftware::Dunmarch::RoundSpawner>();
    // A missing or disabled round ends the check here, before GetGameState is called on it.
    if (!round || !round->Enabled())
        return false;
    if (QuarnSoftware::Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused)
        return false;
    const GameState state = round->GetGameState();
    return !round->IsMatchEnding() && state != GameState::LOSE && state != GameState::VICTORY;
}

}  // namespace dunmarch_app
