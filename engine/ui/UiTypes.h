#pragma once
// Registers the user-interface components with the global type registry, so that scenes can name
// them.

namespace engine {

void RegisterUiTypes();

}  // namespace engine
