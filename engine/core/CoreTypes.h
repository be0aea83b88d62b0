#pragma once

namespace engine {

// Adds the component types of engine/core (pools) to the type registry.
void RegisterCoreTypes();

}  // namespace engine
