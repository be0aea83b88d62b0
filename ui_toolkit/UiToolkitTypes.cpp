#include "ui_toolkit/UiToolkitTypes.h"

#include "engine/base/FieldTable.h"
#include "ui_toolkit/SimpleProgressBar.h"
#include "ui_toolkit/TextUpdatingProgressBar.h"

namespace QuarnSoftware::UI {

void RegisterUiToolkitTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<Utility::SimpleProgressBar>();
    registry.Add<Utility::TextUpdatingProgressBar>();
}

}  // namespace QuarnSoftware::UI
