#pragma once

namespace QuarnSoftware::Dunmarch {

// Adds the pause, pooled-object, timed-disable, platform-option and start-up component types of
// core to engine::TypeRegistry::Global(), so that scenes and templates can name them.
void RegisterCoreRuntimeTypes();

}  // namespace QuarnSoftware::Dunmarch
