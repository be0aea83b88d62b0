/*
 * Gives Attackable and AttackablePlayer their type infos and passes damage on unchanged to the
 * linked PlayerHealth; the header only forward-declares that class, so the call has to be made
 * here, where its full definition is included.
 */
#include "player/Attackable.h"

#include "player/AttackablePlayer.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& Attackable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Attackable, engine::Component>("Attackable", [](auto&) {});
    return type;
}

const engine::TypeInfo& AttackablePlayer::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<AttackablePlayer, Attackable>(
        "AttackablePlayer", [](auto& t) { t.Field("Health", &AttackablePlayer::Health); });
    return type;
}

void AttackablePlayer::TakeDamage(int Damage) {
    if (PlayerHealth* health = Health.Get())
        health->TakeDamage(Damage);
}

}  // namespace QuarnSoftware::Dunmarch
