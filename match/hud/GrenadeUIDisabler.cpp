/*
 * Deactivates its own object at creation unless the grenade power-up is both unlocked and
 * equipped.
 */
#include "match/hud/GrenadeUIDisabler.h"

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& GrenadeUIDisabler::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<GrenadeUIDisabler, engine::Component>(
        "GrenadeUIDisabler", [](auto&) {});
    return type;
}

void GrenadeUIDisabler::OnCreate() {
    using Dunmarch::Utility::Utils;
    const char* grenade = Dunmarch::Utility::Constants::GRENADE_POWERUP;
    // Checked once: unlocked but not equipped hides the object, and equipping later does not bring
    // it back through this class.
    if (!(Utils::IsUnlocked(grenade) && Utils::IsEquipped(grenade)))
        GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::UI
