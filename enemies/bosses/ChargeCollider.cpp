/*
 * Passes the trigger contacts of the charging collider on to the Ghoul it belongs to.
 */
#include "enemies/bosses/ChargeCollider.h"

#include "enemies/bosses/Ghoul.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void ChargeCollider::OnCreate() {
    // A Ghoul that is already set is kept.
    if (!Ghoul)
        Ghoul = GetGameObject().GetComponentInParent<Bosses::Ghoul>();
}

void ChargeCollider::OnTriggerEntered(engine::Collider& other) {
    // Without a Ghoul the contact is dropped.
    if (Bosses::Ghoul* ghoul = Ghoul.Get())
        ghoul->OnChargeContact(other);
}

const engine::TypeInfo& ChargeCollider::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<ChargeCollider, engine::Component>(
        "ChargeCollider", [](auto& t) { t.Field("Ghoul", &ChargeCollider::Ghoul); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
