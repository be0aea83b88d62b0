/*
 * On deactivation the object looks up its pool, tries to return to it and, if that worked, moves
 * to its parent's position. An object already being destroyed is left alone, as it must not go
 * back into a pool.
 */
#include "core/AutoReaddToPoolOnDisable.h"

#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

const engine::TypeInfo& AutoReaddToPoolOnDisable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AutoReaddToPoolOnDisable, PoolableObject>("AutoReaddToPoolOnDisable",
                                                                                [](auto&) {});
    return type;
}

void AutoReaddToPoolOnDisable::OnDisabled() {
    if (IsBeingDestroyed())
        return;
    FindParentPool();
    DoDisable();
}

void AutoReaddToPoolOnDisable::DoDisable() {
    if (!ReturnToParentPool())
        return;
    // The parent is read after the return, and an object without one keeps its position.
    if (engine::Transform* parent = GetTransform().Parent())
        GetTransform().SetPosition(parent->Position());
}

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
