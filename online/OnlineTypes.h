#pragma once

namespace QuarnSoftware::Dunmarch::Social::Playfab {

// Adds the online component types to engine::TypeRegistry::Global(), so that scenes can name them.
void RegisterOnlineTypes();

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
