/*
 * Registers PlayerHud under its name as a Pausable type; the empty callback adds no fields.
 */
#include "player/PlayerHud.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& PlayerHud::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerHud, Utility::Pausable>("PlayerHud", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI
