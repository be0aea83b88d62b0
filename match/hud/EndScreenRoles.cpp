/*
 * Registers the badge role as a component type without fields or methods, built once on first use.
 */
#include "match/hud/EndScreenRoles.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& PlayerLevelBadge::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerLevelBadge, engine::Component>("PlayerLevelBadge", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI
