#pragma once
// Registers the menu library's component and record types with engine::TypeRegistry::Global().

namespace QuarnSoftware::Dunmarch {

void RegisterMenuTypes();

}  // namespace QuarnSoftware::Dunmarch
