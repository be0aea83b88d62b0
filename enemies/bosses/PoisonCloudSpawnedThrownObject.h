#pragma once
// A poison cloud left by a thrown object: its area damage takes the damage per second of the
// boss's own area (the Ghoul's cloud, the Mummy's aura), or keeps its own value with a warning.
// Its template ends it (a timed disable).

#include "enemies/ConstantAreaDamage.h"
#include "enemies/bosses/SpawnedThrownObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

class PoisonCloudSpawnedThrownObject : public SpawnedThrownObject {
    DUNMARCH_COMPONENT(PoisonCloudSpawnedThrownObject)
public:
    static constexpr const char* MISSING_DPS_WARNING =
        "Boss does not have a Damage Per Second component in children! Cannot set up correct DPS. "
        "Defaulting to: ";

    // Scene; the one among the children when left empty.
    engine::Handle<AI::ConstantAreaDamage> ConstantAreaDamage;

    void Setup(Bosses::BaseBoss& Boss) override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
