#pragma once
// Difficulty of a match. Stored as its integer value in preferences and sent so to the backend.

namespace QuarnSoftware::Dunmarch::Model {

enum class Difficulty { Classic = 0, Hard = 1, Nightmare = 2, Challenge = 3 };

}  // namespace QuarnSoftware::Dunmarch::Model
