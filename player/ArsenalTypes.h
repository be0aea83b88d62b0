#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds every component and record type of the player, weapons and power-ups folders to
// engine::TypeRegistry::Global(), so scenes and templates can name them. Repeats are harmless.
void RegisterArsenalTypes();

}  // namespace QuarnSoftware::Dunmarch
