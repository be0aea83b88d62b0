#pragma once

namespace QuarnSoftware::UI {

// Adds the toolkit's component types to engine::TypeRegistry::Global(), so that scenes and
// templates can name them.
void RegisterUiToolkitTypes();

}  // namespace QuarnSoftware::UI
