/*
 * Registers PlayerObject as a PlayerBody type whose Player link is a named field, built once on
 * first use.
 */
#include "player/PlayerObject.h"

#include "player/Player.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& PlayerObject::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PlayerObject, PlayerBody>(
        "PlayerObject", [](auto& t) { t.Field("Player", &PlayerObject::Player); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch
