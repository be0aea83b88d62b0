#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PhysicsWorld;

// Applies a project's physics settings document:
//   { "Gravity": [x, y, z],
//     "CollidesOnlyWith": { "<layer>": ["<layer>", ...], ... } }
// A layer listed under "CollidesOnlyWith" meets only the layers named for it (contacts and trigger
// overlaps; queries keep their own masks). Unknown layers and malformed members are logged and
// skipped; the rest still applies. Answers false when anything was skipped.
bool ApplyPhysicsSettings(PhysicsWorld& physics, const nlohmann::json& settings);

}  // namespace engine
