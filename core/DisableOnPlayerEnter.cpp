/*
 * Switches its own object off when the collider entering its trigger belongs to an object with a
 * PlayerBody.
 */
#include "core/DisableOnPlayerEnter.h"

#include "core/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& DisableOnPlayerEnter::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<DisableOnPlayerEnter, engine::Component>("DisableOnPlayerEnter",
                                                                               [](auto&) {});
    return type;
}

void DisableOnPlayerEnter::OnTriggerEntered(engine::Collider& other) {
    // Other colliders are ignored. Nothing in this class switches the object on again, so that is
    // up to its users.
    if (other.GetGameObject().GetComponent<PlayerBody>())
        GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
