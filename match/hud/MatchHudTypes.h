#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the in-match widgets of this folder (power-up buttons, the grenade display's switch, the
// minimal display) to engine::TypeRegistry::Global(), so that scenes can name them.
void RegisterMatchHudTypes();

}  // namespace QuarnSoftware::Dunmarch
