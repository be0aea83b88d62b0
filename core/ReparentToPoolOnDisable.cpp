#include "core/ReparentToPoolOnDisable.h"

#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

const engine::TypeInfo& ReparentToPoolOnDisable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ReparentToPoolOnDisable, AutoReaddToPoolOnDisable>(
            "ReparentToPoolOnDisable", [](auto&) {});
    return type;
}

void ReparentToPoolOnDisable::OnDisabled() {
    // Switched off with its page, the object is still in use where it stands; moved under the pool
    // now it would come back on there.
    if (IsBeingDestroyed() || GetGameObject().ActiveSelf())
        return;
    if (engine::ObjectPool* pool = FindParentPool())
        GetTransform().SetParent(&pool->GetTransform(), false);
    DoDisable();
}

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
