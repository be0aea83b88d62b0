#pragma once
// Mode of a match, stored as its integer value in preferences ("LastSelectedGameMode").

namespace QuarnSoftware::Dunmarch::Model {

enum class GameMode { UNKNOWN = 0, TIME_TRIAL = 1, ENDLESS = 2, CHALLENGE = 3, DEFENSE = 4 };

}  // namespace QuarnSoftware::Dunmarch::Model
