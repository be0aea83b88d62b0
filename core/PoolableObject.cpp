#include "core/PoolableObject.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

const engine::TypeInfo& PoolableObject::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PoolableObject, engine::Component>(
        "PoolableObject", [](auto& t) { t.Field("ParentPool", &PoolableObject::ParentPool); });
    return type;
}

engine::ObjectPool* PoolableObject::FindParentPool() {
    if (engine::ObjectPool* pool = ParentPool.Get())
        return pool;
    // The pool that handed the object out wins over a pool further up: a pooled effect attached to
    // a pooled enemy must not go back into the enemy's pool.
    engine::ObjectPool* found = engine::ObjectPool::OwnerOf(GetWorld(), GetGameObject());
    if (!found)
        found = GetGameObject().GetComponentInParent<engine::ObjectPool>();
    if (found)
        ParentPool = found;
    return found;
}

bool PoolableObject::ReturnToParentPool() {
    if (engine::ObjectPool* pool = ParentPool.Get()) {
        pool->ReturnToPool(GetGameObject());
        return true;
    }
    engine::Log::Warning("No parent pool for: " + Name() +
                         ". Cannot add back to parent pool. Destroying this object instead");
    GetWorld().Destroy(GetGameObject());
    return false;
}

bool PoolableObject::IsBeingDestroyed() const {
    return IsPendingDestroy() || GetGameObject().IsPendingDestroy();
}

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
