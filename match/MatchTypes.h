#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the component types of the match flow (round controller, enemy spawner, scoring, floating
// texts, the in-match display and banner, and the roles of the optional match pieces) to
// engine::TypeRegistry::Global(), so that scenes and templates can name them.
void RegisterMatchTypes();

}  // namespace QuarnSoftware::Dunmarch
