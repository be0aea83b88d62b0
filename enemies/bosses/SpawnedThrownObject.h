#pragma once
// What a thrown object becomes on contact: a poison cloud, a scarab or an egg. Pooled; returns to
// its pool when deactivated.

#include "core/AutoReaddToPoolOnDisable.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {
class BaseBoss;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

class SpawnedThrownObject : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(SpawnedThrownObject)
public:
    // Called by the throwable right after taking this object from its pool.
    virtual void Setup(Bosses::BaseBoss& Boss) = 0;

protected:
    SpawnedThrownObject() = default;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
