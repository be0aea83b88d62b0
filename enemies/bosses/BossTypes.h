#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the boss framework's component and record types (radii, thrown objects, adds) to
// engine::TypeRegistry::Global(). The boss kinds register themselves (RegisterBossKind).
void RegisterBossTypes();

}  // namespace QuarnSoftware::Dunmarch
