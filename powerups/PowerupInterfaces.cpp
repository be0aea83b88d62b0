/*
 * Gives the two abstract component types, the round source and the power-up button, their type
 * records, each derived from Component and with an empty field table.
 */
#include "powerups/PowerupButton.h"
#include "powerups/PowerupRoundSource.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& PowerupRoundSource::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PowerupRoundSource, engine::Component>(
        "PowerupRoundSource", [](auto&) {});
    return type;
}

const engine::TypeInfo& PowerupButton::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PowerupButton, engine::Component>("PowerupButton", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
