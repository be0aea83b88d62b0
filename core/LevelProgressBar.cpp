/*
 * Registers the bar as a type derived from SimpleProgressBar, adding only the LevelText handle
 * under its own name.
 */
#include "core/LevelProgressBar.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& LevelProgressBar::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<LevelProgressBar, SimpleProgressBar>(
        "LevelProgressBar", [](auto& t) { t.Field("LevelText", &LevelProgressBar::LevelText); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI
