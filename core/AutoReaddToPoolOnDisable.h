#pragma once
// A pooled object that goes back to its pool when it is deactivated. Without a pool on the object
// or above it, it is destroyed instead (with a warning naming it).

#include "core/PoolableObject.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

class AutoReaddToPoolOnDisable : public PoolableObject {
    DUNMARCH_COMPONENT(AutoReaddToPoolOnDisable)
public:
    // Hands the object back to ParentPool and moves it to its parent's position; without a pool,
    // warns and destroys the object.
    virtual void DoDisable();

protected:
    // Finds the pool when not known yet, then DoDisable. Nothing while the object is being
    // destroyed.
    void OnDisabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
