#pragma once

namespace engine {

// Adds the collider and rigid-body component types to TypeRegistry::Global(), so scenes and
// templates can name them. Repeated calls are harmless.
void RegisterPhysicsTypes();

}  // namespace engine
