/*
 * Registers the backend interface as a component type without fields or methods, built once on
 * first use.
 */
#include "match/hud/MatchEndServices.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& MatchEndServices::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MatchEndServices, engine::Component>("MatchEndServices", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI
