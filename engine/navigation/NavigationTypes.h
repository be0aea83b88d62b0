#pragma once

namespace engine {

// Adds NavMeshSource, NavMeshLink and NavMeshAgent to the global type registry (idempotent).
void RegisterNavigationTypes();

}  // namespace engine
