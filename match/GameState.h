#pragma once
// The match state the round controller owns; stored as its integer value.

namespace QuarnSoftware::Dunmarch {

// LOW_HEALTH is never set by the round controller: the match music uses it as a state of its own.
enum class GameState {
    BETWEEN_ROUNDS = 0,
    SPAWNING = 1,
    BOSS_ALIVE = 2,
    LOW_HEALTH = 3,
    LOSE = 4,
    VICTORY = 5
};

}  // namespace QuarnSoftware::Dunmarch
