#pragma once
// Base of objects handed out by an object pool. Knows the pool that owns the object, or finds it
// among the object's ancestors (the pool keeps its free objects as its children).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

class PoolableObject : public engine::Component {
    DUNMARCH_COMPONENT(PoolableObject)
public:
    // The pool that owns the object; empty until known.
    engine::Handle<engine::ObjectPool> ParentPool;

protected:
    // ParentPool when set, else the pool whose member the object is, else the first pool on this
    // object or its ancestors; kept in ParentPool.
    // nullptr when there is none.
    engine::ObjectPool* FindParentPool();
    // Hands the object back to ParentPool; without one, logs the warning and destroys the object.
    // Answers whether it went back to a pool.
    bool ReturnToParentPool();
    // The object or this component is being destroyed (also when its scene unloads): there is
    // nothing to hand back then.
    bool IsBeingDestroyed() const;
};

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
