#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the enemy component types and the enemy configuration record types to
// engine::TypeRegistry::Global(), so that scenes, templates and assets can name them (idempotent).
void RegisterEnemyTypes();

}  // namespace QuarnSoftware::Dunmarch
