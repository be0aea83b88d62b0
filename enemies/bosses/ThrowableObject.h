#pragma once
// A pooled object a boss throws. It flies under physics from the impulse of Throw; its first
// trigger contact with anything but its own boss (player, other enemies, wall, ground) takes a
// CreateOnContact object from its pool 0.5 m above the contact point, sets it up for the boss and
// hands the throwable back.

#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Rigidbody.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {
class BaseBoss;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

class ThrowableObject : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(ThrowableObject)
public:
    static constexpr int POOL_SIZE = 10;

    // Template path of the spawned object (a SpawnedThrownObject).
    std::string CreateOnContact;
    engine::Handle<engine::ObjectPool> Pool;
    // The thrower's boss, given by ThrowObjectInRadius.
    engine::Handle<Bosses::BaseBoss> Boss;
    engine::Handle<engine::Rigidbody> Rigidbody;

    // An instant impulse of Direction x Force.
    void Throw(const engine::Vec3& Direction, float Force);
    void OnTriggerEntered(engine::Collider& other) override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
