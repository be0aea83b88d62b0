/*
 * Describes ProgressDisplay to the engine as a Component type, built once on first use.
 */
#include "core/ProgressDisplay.h"

namespace QuarnSoftware::UI::Utility {

const engine::TypeInfo& ProgressDisplay::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ProgressDisplay, engine::Component>("ProgressDisplay", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::UI::Utility
