#pragma once
// Launches a boss's thrown objects: each ThrowObject takes a throwable from the pool of ThrowPrefab
// (named after the template's root object + " Pool", 10, growing, shared) 1 m above this object
// and gives it an impulse. The throwable turns into its spawned object on its first contact.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {
class BaseBoss;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

class ThrowObjectInRadius : public engine::Component {
    DUNMARCH_COMPONENT(ThrowObjectInRadius)
public:
    static constexpr int POOL_SIZE = 10;

    // Scene; the boss among the parents when left empty.
    engine::Handle<Bosses::BaseBoss> Boss;
    // Template path of the throwable (a ThrowableObject).
    std::string ThrowPrefab;
    engine::Handle<engine::ObjectPool> Pool;
    // Not read.
    float ThrowDelay = 0;
    // The Spider writes its egg skill's Count here; not read.
    int NumberToThrow = 0;

    // One throw with the impulse Direction x Force; nothing when the pool has no free object.
    void ThrowObject(const engine::Vec3& Direction, float Force);

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
