#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the scene helper component types of core (followers, facing, rotators, scaling, delayed
// animation, player triggers, line anchoring) to engine::TypeRegistry::Global(), so that scenes and
// templates can name them.
void RegisterSceneHelperTypes();

}  // namespace QuarnSoftware::Dunmarch
