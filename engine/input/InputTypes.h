#pragma once

namespace engine {

// Adds "TouchSelectable" and the "InputMap" record to the global type registry. Safe to call more than once.
void RegisterInputTypes();

}  // namespace engine
