#pragma once

namespace QuarnSoftware::Dunmarch::UI::IAP {

// Adds the store's components and records to the type registry (once, before scenes load).
void RegisterStoreTypes();

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
