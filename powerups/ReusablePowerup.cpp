/*
 * Turns the start and enable hooks into calls of Act, one per activation.
 */
#include "powerups/ReusablePowerup.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& ReusablePowerup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ReusablePowerup, Powerup>("ReusablePowerup", [](auto&) {});
    return type;
}

void ReusablePowerup::OnStart() {
    m_Started = true;
    Act();
}

void ReusablePowerup::OnEnabled() {
    // An enabling before OnStart is skipped, because OnStart acts for that first activation.
    if (m_Started)
        Act();
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
